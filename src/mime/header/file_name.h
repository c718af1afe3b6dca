// The file name of an attachment, and the extended values of RFC 2231 in which it may be written.
#pragma once

#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

// The name from the part's Content-Disposition, or else its Content-Type, in UCS-2. A memory
// destination needs room for a 0 unit after it. kErrNoField when the part has no name; kErrFailed
// when it cannot be decoded or does not fit.
int32_t mimeGetFileName(MimeData* out, const MimeData* part);

// Decodes `charset'language'%XX...` into UCS-2 and stores the charset in `*charset`, if given. A
// value without apostrophes continues another and is read in `*charset`. kErrFailed for a value
// without data.
int32_t mimeDecodeRfc2231(MimeCharset* charset, MimeData* out, const MimeData* in);

}  // namespace orv::mime
