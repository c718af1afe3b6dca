#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "mime/access/data_files.h"
#include "mime/mime_data.h"
#include "mime/result.h"
#include "oyl/memory/vector.h"

namespace orv::mime {

constexpr bool IsFileDestination(const MimeData& dst) {
  return (dst.location & MIME_DATA_FILE) != 0;
}

// The writing side of a MimeDataAccess. It remembers a write that fell short, so a writer may put
// all its pieces and ask once.
class DataSink {
 public:
  DataSink() = default;
  DataSink(const DataSink&) = delete;
  DataSink& operator=(const DataSink&) = delete;
  ~DataSink() { Close(); }

  // Takes the place of the destination before; written() goes on counting. Null, or a record
  // without a location, only counts.
  int32_t writeInit(const MimeData* dst);
  // Flushes a file and cuts it where the output ends. kErrFailed when it lacks some of the output.
  int32_t Close();
  // Closes a file as it is.
  void Abandon();

  MimeLocation location() const { return location_; }
  uint32_t written() const { return written_; }
  void RestartCount() { written_ = 0; }
  // kOk, kErrOutputFull or kErrFailed.
  int32_t status() const { return status_; }
  bool ok() const { return status_ == kOk; }

  // The bytes written, which are fewer than `count` when memory is full, or kErrFailed.
  int64_t Write(const void* bytes, uint32_t count);
  // These answer ok().
  bool Put(std::string_view bytes) {
    Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return ok();
  }
  bool Put(char byte) { return Put({&byte, 1}); }
  bool PutAll(std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) Put(piece);
    return ok();
  }
  bool PutUcs2(std::u16string_view text) { return Put(MemorySource(text).view()); }
  bool PutUcs2(char16_t unit) { return PutUcs2({&unit, 1}); }

  // The new position, in a file counted from the file's beginning. kErrFailed for one before the
  // start or beyond the capacity of memory, and while the cache is on.
  int64_t Seek(int64_t offset, SeekOrigin origin);

  int32_t StartCache();
  int32_t EndCache();
  bool cached() const { return !cache_.empty(); }

 private:
  static uint32_t writeDiscard(uint32_t count) { return count; }
  uint32_t writeMemory(const char* bytes, uint32_t count);
  bool writeFile(const char* bytes, uint32_t count);
  bool writeFileCache(const char* bytes, uint32_t count);
  bool writeCacheFlush();
  int64_t seekDstMemory(int64_t target);
  int64_t seekDstFile(int64_t target);

  MimeLocation location_ = MIME_DATA_NONE;
  uint32_t capacity_ = 0;
  uint32_t position_ = 0;  // The cache's bytes belong here.
  uint32_t written_ = 0;
  int32_t status_ = kOk;
  char* memory_ = nullptr;

  platform::File file_;
  int64_t file_start_ = 0;
  uint32_t output_end_ = 0;
  oyl::Vector<char> cache_;
  uint32_t cache_fill_ = 0;
};

}  // namespace orv::mime
