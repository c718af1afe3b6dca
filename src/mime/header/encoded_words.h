// Header text with the encoded words of RFC 2047.
#pragma once

#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

// Unfolds and decodes a field value into UCS-2, followed by a 0 unit that the size does not count.
// A word that cannot be decoded, such as one without encoded text, stays as it is; one with a
// fold inside answers kErrInvalid. An empty source answers kErrFailed, and a full destination
// kErrOutputIncomplete.
int32_t mimeDecodeHeader(MimeData* out, const MimeData* in);

}  // namespace orv::mime
