// Where the input and the output of an operation lie.
//
// An operation sets its destination's `size` to the bytes that it produced. A destination without
// a location takes any amount and stores nothing, so it measures. A destination file is created if
// need be, keeps its bytes before `start`, and ends where the output ends.
//
// Operations that take a piece out of their input know two modes. A destination with the input's
// own buffer or path (a copy of the input's record, say) is set to describe the piece in place, and
// nothing is written: reference mode. Any other destination receives a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mime/codes.h"

namespace orv::mime {

enum MimeLocation : uint32_t { MIME_DATA_NONE = 0, MIME_DATA_MEMORY = 1, MIME_DATA_FILE = 2 };

// Owns nothing. `MimeData{}` is the destination that measures.
struct MimeData {
  MimeLocation location = MIME_DATA_NONE;
  uint32_t kind = 0;  // A MimeTransferEncoding, MimeBlockKind or MimeContentType.
  MimeCharset charset = kCharsetNone;
  uint32_t size = 0;               // For a source file, 0 means all from `start` on.
  uint32_t start = 0;              // The offset of the first byte in the buffer or file.
  uint32_t capacity = 0;           // The room of a memory destination, from `start` on.
  const char16_t* name = nullptr;  // The file name of an attachment that is to be sent.
  void* place = nullptr;           // The buffer, of any alignment, or the NUL-terminated path.
  uint32_t reserved = 0;

  const char* path() const { return static_cast<const char*>(place); }
  // The first byte, and the `size` bytes, of a record in memory.
  char* bytes() const { return static_cast<char*>(place) + start; }
  std::string_view view() const { return {bytes(), size}; }
};

// A source is never written to, but an empty one is refused by most operations.
inline MimeData MemorySource(const void* bytes, size_t size, MimeCharset charset = kCharsetNone) {
  return {.location = MIME_DATA_MEMORY,
          .charset = charset,
          .size = static_cast<uint32_t>(size),
          .place = const_cast<void*>(bytes)};
}
inline MimeData MemorySource(std::string_view bytes, MimeCharset charset = kCharsetNone) {
  return MemorySource(bytes.data(), bytes.size(), charset);
}
inline MimeData MemorySource(std::u16string_view text) {
  return MemorySource(text.data(), text.size() * sizeof(char16_t), kCharsetUcs2);
}

inline MimeData MemoryDestination(void* buffer, size_t capacity,
                                  MimeCharset charset = kCharsetNone) {
  return {.location = MIME_DATA_MEMORY,
          .charset = charset,
          .capacity = static_cast<uint32_t>(capacity),
          .place = buffer};
}

// A whole file, as a source or as a destination. `path` is a device path.
inline MimeData FileData(const char* path) {
  return {.location = MIME_DATA_FILE, .place = const_cast<char*>(path)};
}

// The bytes of a source; 0 without a location; kErrFailed for null or a file that is not there.
int64_t mimeGetDataSize(const MimeData* data);

}  // namespace orv::mime
