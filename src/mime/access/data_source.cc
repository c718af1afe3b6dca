#include "mime/access/data_source.h"

#include <cstring>

#include "mime/log.h"

namespace orv::mime {
namespace {

// A longer read gains nothing from the cache.
constexpr uint32_t kMaxCachedRead = kCacheSize - 512;

}  // namespace

int32_t DataSource::readInit(const MimeData* src) {
  Close();
  if (src == nullptr) return kOk;
  if (src->location == MIME_DATA_FILE) return OpenFile(*src);
  if (src->location != MIME_DATA_MEMORY) return kOk;
  if (src->size == 0) return Warn(kErrEmptySource, "readInit : src data size zero");
  if (src->place == nullptr) return Fail(kDataIo, kErrFailed, "readInit : src buff pointer null");
  location_ = MIME_DATA_MEMORY;
  size_ = src->size;
  window_ = src->view();
  return kOk;
}

int32_t DataSource::OpenFile(const MimeData& src) {
  const int64_t size = mimeGetDataSize(&src);
  if (size < 0) return Warn(kErrEmptySource, "readInit : src file get size error");
  if (size == 0) return Fail(kDataIo, kErrEmptySource, "readInit : src file size zero");
  if (openFile(&file_, src.path(), platform::kOpenRead) != kOk) {
    return Fail(kDataIo, kErrFailed, "readInit : file open error (%s)", src.path());
  }
  location_ = MIME_DATA_FILE;
  size_ = static_cast<uint32_t>(size);
  file_start_ = src.start;
  return kOk;
}

void DataSource::Close() {
  if (file_.is_open()) CloseFile(file_);
  location_ = MIME_DATA_NONE;
  size_ = position_ = window_position_ = 0;
  failure_ = 0;
  seek_failed_ = false;
  window_ = {};
  cache_ = {};
  cached_ = false;
}

int64_t DataSource::Read(void* buffer, uint32_t count) {
  count = std::min(count, left());
  if (count == 0) return 0;
  auto* bytes = static_cast<char*>(buffer);
  const int64_t read = location_ == MIME_DATA_MEMORY ? readMemory(bytes, count)
                       : cached_                     ? readFileCache(bytes, count)
                                                     : readFile(bytes, count);
  if (read > 0) Skip(read);
  return read;
}

int64_t DataSource::readMemory(char* buffer, uint32_t count) const {
  std::memmove(buffer, window_.data() + position_, count);
  return count;
}

// A file that ends before its record does has failed.
int64_t DataSource::readFile(char* buffer, uint32_t count) {
  const int64_t read = file_.ReadAt(buffer, count, file_start_ + position_);
  if (read > 0) return read;
  failure_ = kErrFailed;
  seek_failed_ = read == 0;
  if (seek_failed_) return Fail(kDataIo, kErrFailed, "readFile : seek error");
  return Fail(kDataIo, static_cast<int32_t>(read), "readFile : orvIoRead error (%x)", read);
}

int64_t DataSource::readFileCache(char* buffer, uint32_t count) {
  if (count > kMaxCachedRead) return readFile(buffer, count);
  const size_t read = Peek(count).copy(buffer, count);
  return read > 0 ? static_cast<int64_t>(read) : Warn(kErrFailed, "reloadReadCache error");
}

int64_t DataSource::Seek(int64_t offset, SeekOrigin origin) {
  if (location_ == MIME_DATA_NONE) return seekNone();
  const int64_t target = SeekTarget(offset, origin, position_, size_);
  return location_ == MIME_DATA_MEMORY ? seekSrcMemory(target)
         : cached_                     ? seekSrcFileCache(target)
                                       : seekSrcFile(target);
}

int64_t DataSource::seekSrcMemory(int64_t target) {
  if (target < 0 || target > size_) return kErrFailed;
  position_ = static_cast<uint32_t>(target);
  return target;
}

// Every read names its position, so a file is sought just as memory is.
int64_t DataSource::seekSrcFile(int64_t target) {
  if (seekSrcMemory(target) >= 0) return target;
  return Fail(kDataIo, kErrFailed, "seekSrcFile : seek error(%x)", kErrFailed);
}

// The window follows when it is next looked through.
int64_t DataSource::seekSrcFileCache(int64_t target) {
  if (seekSrcMemory(target) >= 0) return target;
  return Warn(kErrFailed, "reloadReadCache : start point error");
}

// Moves the window of a file to the position.
std::string_view DataSource::reloadReadCache(uint32_t least) {
  window_ = {};
  if (left() == 0 || failure_ != 0) return {};
  // With the cache off, the window has no buffer until it is first needed.
  if (!cached_ && !cache_.Resize(std::min(size_, kCacheSize))) {
    failure_ = Warn(kErrNoMemory, "reloadReadCache : flag error");
    return {};
  }
  if (const int64_t read = readFile(cache_.data(), std::min(left(), kCacheSize));
      read >= std::min(least, left())) {
    window_ = {cache_.data(), static_cast<size_t>(read)};
    window_position_ = position_;
  } else {
    failure_ = Fail(kDataIo, kErrFailed, "reloadReadCache error (%x)", read);
  }
  return window_;
}

int32_t DataSource::StartCache() {
  if (location_ != MIME_DATA_FILE) return kErrFailed;
  if (cached_) {
    return Fail(kDataIo, kErrFailed, "mimeStartReadCache : r_cache_flag is enabled already");
  }
  if (!cache_.Resize(std::min(size_, kCacheSize))) {
    return Fail(kDataIo, kErrFailed, "mimeStartReadCache : malloc error");
  }
  cached_ = true;
  return Peek().empty() ? kErrFailed : kOk;
}

int32_t DataSource::EndCache() {
  if (!cached_) return kErrFailed;
  cached_ = false;
  window_ = {};
  cache_ = {};
  return kOk;
}

}  // namespace orv::mime
