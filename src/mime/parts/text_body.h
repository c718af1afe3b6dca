#pragma once

#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

// Decodes a text body from the transfer encoding in its `kind`, and converts it from its `charset`
// to UCS-2: in one piece, or slice by slice when it is long and `out` has the capacity for that.
// Answers as mimeDecodePart() does.
int32_t DecodeTextBody(MimeData& out, const MimeData& body, MimeContentType type);

}  // namespace orv::mime
