// The body of a part, or of a message that is no multipart.
#pragma once

#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

// A text/plain body becomes UCS-2, from its charset or without one from UTF-8. A memory destination
// needs room for a 0 unit after it, which only a measured size includes; a full one holds the text
// that fitted and answers kErrOutputIncomplete. A text of more than 0x20000 bytes goes to a
// destination with a capacity above 4,096 only from base64 or 7bit.
//
// Any other body is only transfer-decoded, and a full destination answers kErrOutputFull. For
// text/html the destination's `charset` receives the part's, if it names a known one.
//
// An empty body writes nothing. kErrUnusablePart for a multipart or an unknown type or charset,
// kErrPartDecoding for a text that cannot be decoded.
int32_t mimeDecodePart(MimeData* out, const MimeData* part);

// mimeDecodePart(), except that a text/html body too becomes UCS-2, just as a text/plain one does.
int32_t mimeDecodePartAsText(MimeData* out, const MimeData* part);

}  // namespace orv::mime
