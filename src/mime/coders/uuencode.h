#pragma once

#include <cstdint>

#include "mime/access/data_access.h"

namespace orv::mime {

// Decodes `n` bytes of uuencoded lines, after the "begin" line if there is one, up to a line of
// length 0. Fewer than four bytes, or a line that is too long or cut short, answer kErrInvalid.
// See coder.h for what all coders do.
int32_t mimeUuDecode(uint32_t* out, MimeDataAccess* ctx, uint32_t n);

}  // namespace orv::mime
