// Text, between UCS-2 and the charsets of mail.
#pragma once

#include <cstdint>
#include <string_view>

#include "mime/mime_data.h"
#include "oyl/text/oyl_string.h"

namespace orv::charset {
struct UcsContext;
}

namespace orv::mime {

// The most that one conversion takes from a file, or gives to one.
inline constexpr uint32_t kMaxConvertedFileSize = 0x20000;

// Converts from the source's `charset` to the destination's. Every MimeCharset converts to UCS-2;
// UCS-2 converts to UTF-8, Shift_JIS, ISO-2022-JP, US-ASCII, ISO-8859-1 and modified UTF-7. Any
// other pair answers kErrUnsupported, and an empty memory source kErrEmptySource.
//
// The text ends at the source's size or at a 0 unit. A memory destination needs room for a 0 unit
// after the output (modified UTF-7 aside), which its size does not count. After
// kErrOutputIncomplete (also for a file beyond kMaxConvertedFileSize) the destination holds what
// fitted. After kErrUnconvertible memory holds the text up to there, and a file is left as it was.
int32_t mimeCctConvert(MimeData* dst, const MimeData* src);

// The same for one piece of a longer text. `stream` carries the stream flags and the shift state
// from piece to piece; measuring leaves it alone. `consumed` receives the source units that were
// converted. Either may be null. While more follows, a file too gets the text before a failure.
int32_t mimeCctEncode(uint32_t* consumed, MimeData* dst, const MimeData* src,
                      charset::UcsContext* stream);

// mimeCctConvert() of `text`, which may be empty, into UCS-2. Sets the destination's `charset`.
int32_t ConvertToUcs2(MimeData& dst, std::string_view text, MimeCharset from);

// mimeCctConvert() of UCS-2 text into a block of the heap.
int32_t ConvertFromUcs2(oyl::OylString& converted, const MimeData& text, MimeCharset to);

}  // namespace orv::mime
