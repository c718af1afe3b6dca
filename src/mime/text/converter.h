#pragma once

#include <cstdint>
#include <string_view>

#include "charset/context.h"
#include "mime/mime_data.h"

namespace orv::mime {

// How far one pass over a text came.
struct ConversionOutcome {
  int32_t state = 0;      // Negative after a failure: a code of this library or of charset/.
  uint32_t consumed = 0;  // Source units.
  uint32_t size = 0;      // Output bytes.
};

// Converts `text`, which may be empty, from the charset `from` to that of `dst`, which lies in
// memory or only measures. `stream` gives the stream flags and the shift state, and takes them
// back. kErrUnsupported for a pair of charsets without a converter.
ConversionOutcome RunConverter(const MimeData& dst, std::string_view text, MimeCharset from,
                               charset::UcsContext& stream);

constexpr uint32_t UnitSize(MimeCharset charset) {
  return charset == kCharsetUcs2 ? sizeof(char16_t) : 1;
}

}  // namespace orv::mime
