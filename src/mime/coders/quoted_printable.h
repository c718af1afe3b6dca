// Quoted-printable (RFC 2045) and its relatives. See coder.h for what all coders do.
#pragma once

#include <cstdint>

#include "mime/access/data_access.h"

namespace orv::mime {

// In lines of at most 76 characters. Spaces, CR and LF stay as they are.
int32_t mimeQpEncode(uint32_t* out, MimeDataAccess* ctx);

// The decoders reject nothing: any two characters count as digits.
int32_t mimeQpDecode(uint32_t* out, MimeDataAccess* ctx);
// The "Q" form of encoded words, in which "_" is a space.
int32_t mimeQDecode(uint32_t* out, MimeDataAccess* ctx);
// The %XX octets of RFC 2231.
int32_t mimePercentDecode(uint32_t* out, MimeDataAccess* ctx);

}  // namespace orv::mime
