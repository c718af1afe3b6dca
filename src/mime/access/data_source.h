#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "mime/access/data_files.h"
#include "mime/mime_data.h"
#include "mime/result.h"
#include "oyl/memory/vector.h"

namespace orv::mime {

// The reading side of a MimeDataAccess. Positions count from the record's start, and none leaves
// its data.
//
// Coders and parsers look at the data through a window: all of it in memory, the read cache in a
// file. To them a failure looks like the end of the data; it is kept, and Checked() reports it.
class DataSource {
 public:
  static constexpr int kEnd = -1;

  DataSource() = default;
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;
  ~DataSource() { Close(); }

  // Takes the place of the source before. Null, or a record without a location, has no data.
  int32_t readInit(const MimeData* src);
  void Close();

  MimeLocation location() const { return location_; }
  uint32_t size() const { return size_; }
  uint32_t position() const { return position_; }
  uint32_t left() const { return size_ - position_; }

  // `result`, unless a read has failed: then kErrFailed or kErrNoMemory.
  int32_t Checked(int32_t result) const { return failure_ != 0 ? failure_ : result; }
  // Whether that failure was a position that the file does not have.
  bool seek_failed() const { return seek_failed_; }

  // The bytes read, 0 at the end, or a negative code.
  int64_t Read(void* buffer, uint32_t count);
  // The new position, or kErrFailed for one outside the data.
  int64_t Seek(int64_t offset, SeekOrigin origin);

  // Bytes from the position on: at least `least` (up to kCacheSize) of them, or all that are left.
  // They stay valid until the source is next read.
  std::string_view Peek(uint32_t least = 1) {
    const uint32_t offset = position_ - window_position_;
    if (position_ >= window_position_ && offset <= window_.size() &&
        window_.size() - offset >= std::min(least, left())) {
      return window_.substr(offset);
    }
    return reloadReadCache(least);
  }

  // The byte at the position, or kEnd. Take() also moves past it.
  int Look() {
    const std::string_view bytes = Peek();
    return bytes.empty() ? kEnd : static_cast<unsigned char>(bytes.front());
  }
  int Take() {
    const int byte = Look();
    if (byte != kEnd) ++position_;
    return byte;
  }

  // Both stop at the end of the data.
  void MoveTo(uint32_t position) { position_ = std::min(position, size_); }
  void Skip(size_t count) { position_ += static_cast<uint32_t>(std::min<size_t>(count, left())); }

  // While the cache is on, Read() goes through the window too.
  int32_t StartCache();
  int32_t EndCache();
  bool cached() const { return cached_; }

 private:
  int32_t OpenFile(const MimeData& src);
  // These read at the position, without moving it.
  int64_t readMemory(char* buffer, uint32_t count) const;
  int64_t readFile(char* buffer, uint32_t count);
  int64_t readFileCache(char* buffer, uint32_t count);
  std::string_view reloadReadCache(uint32_t least);
  int64_t seekSrcMemory(int64_t target);
  int64_t seekSrcFile(int64_t target);
  int64_t seekSrcFileCache(int64_t target);

  MimeLocation location_ = MIME_DATA_NONE;
  uint32_t size_ = 0;
  uint32_t position_ = 0;
  int32_t failure_ = 0;
  bool seek_failed_ = false;
  std::string_view window_;
  uint32_t window_position_ = 0;

  platform::File file_;
  int64_t file_start_ = 0;
  oyl::Vector<char> cache_;
  bool cached_ = false;
};

}  // namespace orv::mime
