#include "mime/access/data_sink.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "mime/log.h"

namespace orv::mime {

int32_t DataSink::writeInit(const MimeData* dst) {
  if (Close() != kOk) return kErrFailed;
  if (dst == nullptr) return kOk;
  if (dst->location == MIME_DATA_MEMORY) {
    if (dst->capacity == 0) return Fail(kDataIo, kErrNoBuffer, "writeInit : dst buff size zero");
    if (dst->place == nullptr) {
      return Fail(kDataIo, kErrNoBuffer, "writeInit : dst buff pointer null");
    }
    location_ = MIME_DATA_MEMORY;
    memory_ = dst->bytes();
  } else if (IsFileDestination(*dst)) {
    if (openFile(&file_, dst->path(), platform::kOpenWrite | platform::kOpenCreate) != kOk) {
      return Fail(kDataIo, kErrFailed, "writeInit : file open error (%s)", dst->path());
    }
    location_ = MIME_DATA_FILE;
    file_start_ = dst->start;
  }
  capacity_ = dst->capacity;
  return kOk;
}

int32_t DataSink::Close() {
  bool complete = true;
  if (file_.is_open()) {
    if (cached()) EndCache();
    complete = file_.Truncate(file_start_ + output_end_) >= 0 && ok();
  }
  Abandon();
  return complete ? kOk : kErrFailed;
}

void DataSink::Abandon() {
  if (file_.is_open()) CloseFile(file_);
  location_ = MIME_DATA_NONE;
  position_ = output_end_ = cache_fill_ = 0;
  status_ = kOk;
  cache_ = {};
}

int64_t DataSink::Write(const void* bytes, uint32_t count) {
  if (count == 0) return 0;
  const auto* first = static_cast<const char*>(bytes);
  if (count > UINT32_MAX - written_) status_ = kErrFailed;
  if (status_ == kErrFailed) return kErrFailed;
  if (location_ == MIME_DATA_NONE) {
    count = writeDiscard(count);
  } else if (location_ == MIME_DATA_MEMORY) {
    count = writeMemory(first, count);
  } else if (!(cached() ? writeFileCache(first, count) : writeFile(first, count))) {
    return kErrFailed;
  }
  written_ += count;
  return count;
}

uint32_t DataSink::writeMemory(const char* bytes, uint32_t count) {
  if (count > capacity_ - position_) {
    count = capacity_ - position_;
    status_ = Warn(kErrOutputFull, "writeMemory : Write Data INCOMPLETE!");
  }
  std::memmove(memory_ + position_, bytes, count);
  position_ += count;
  return count;
}

bool DataSink::writeFile(const char* bytes, uint32_t count) {
  const int64_t taken = file_.WriteAt(bytes, count, file_start_ + position_);
  if (taken != count) {
    status_ = Fail(kDataIo, kErrFailed, "orvIoWrite error (%x)", taken);
    return false;
  }
  position_ += count;
  output_end_ = std::max(output_end_, position_);
  return true;
}

bool DataSink::writeFileCache(const char* bytes, uint32_t count) {
  if (count > kCacheSize) return writeCacheFlush() && writeFile(bytes, count);
  const uint32_t head = std::min(count, kCacheSize - cache_fill_);
  std::memcpy(cache_.data() + cache_fill_, bytes, head);
  cache_fill_ += head;
  if (cache_fill_ < kCacheSize) return true;
  if (!writeCacheFlush()) return false;
  cache_fill_ = count - head;
  std::memcpy(cache_.data(), bytes + head, cache_fill_);
  return true;
}

bool DataSink::writeCacheFlush() {
  if (cache_fill_ == 0 || writeFile(cache_.data(), std::exchange(cache_fill_, 0))) return true;
  LogError(kDataIo, "writeCacheFlush : ret != w_cache_wrote_size");
  return false;
}

int64_t DataSink::Seek(int64_t offset, SeekOrigin origin) {
  if (location_ == MIME_DATA_NONE) return seekNone();
  const int64_t target = SeekTarget(offset, origin, position_, capacity_);
  return location_ == MIME_DATA_MEMORY ? seekDstMemory(target) : seekDstFile(target);
}

int64_t DataSink::seekDstMemory(int64_t target) {
  if (target < 0 || target > capacity_) return kErrFailed;
  position_ = static_cast<uint32_t>(target);
  return target;
}

int64_t DataSink::seekDstFile(int64_t target) {
  if (cached()) return Fail(kDataIo, kErrFailed, "seekDstFileCache : cache enable seek invalid");
  if (target < 0 || target > UINT32_MAX) {
    return Fail(kDataIo, kErrFailed, "seekDstFile : error(%d)", kErrFailed);
  }
  position_ = static_cast<uint32_t>(target);
  return file_start_ + target;
}

int32_t DataSink::StartCache() {
  if (location_ != MIME_DATA_FILE) return kErrFailed;
  if (cached()) {
    return Fail(kDataIo, kErrFailed, "mimeStartWriteCache : w_cache_flag already enabled");
  }
  if (!cache_.Resize(kCacheSize)) {
    return Fail(kDataIo, kErrFailed, "mimeStartWriteCache : malloc error");
  }
  return kOk;
}

int32_t DataSink::EndCache() {
  if (!cached()) return kErrFailed;
  const bool flushed = writeCacheFlush();
  cache_ = {};
  return flushed ? kOk : Fail(kDataIo, kErrFailed, "mimeEndWriteCache : cache flush error");
}

}  // namespace orv::mime
