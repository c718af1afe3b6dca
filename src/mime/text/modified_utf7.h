// The modified UTF-7 of RFC 3501, in which IMAP names folders. `dst` lies in memory or only
// measures.
#pragma once

#include <string_view>

#include "mime/mime_data.h"
#include "mime/text/converter.h"

namespace orv::mime {

// Takes at most 512 bytes of UCS-2, and writes no terminator.
ConversionOutcome EncodeModifiedUtf7(const MimeData& dst, std::string_view ucs2);

// Each run of base64 may hold 512 bytes. A 0 unit follows the text if there is room for it.
ConversionOutcome DecodeModifiedUtf7(const MimeData& dst, std::string_view text);

}  // namespace orv::mime
