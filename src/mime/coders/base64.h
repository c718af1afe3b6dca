// Base64 (RFC 2045) and the modified base64 of RFC 3501. See coder.h for what all coders do.
#pragma once

#include <cstdint>

#include "mime/access/data_access.h"

namespace orv::mime {

int32_t base64Encode(uint32_t* out, MimeDataAccess* ctx, uint32_t n);
// With CR LF after every 76 characters.
int32_t base64EncodeLines(uint32_t* out, MimeDataAccess* ctx, uint32_t n);
// Without padding.
int32_t mbase64Encode(uint32_t* out, MimeDataAccess* ctx, uint32_t n);

// Line breaks may stand between groups of four characters, and the last group needs no padding.
// Anything else outside the alphabet answers kErrInvalid.
int32_t base64Decode(uint32_t* out, MimeDataAccess* ctx, uint32_t n);
int32_t mbase64Decode(uint32_t* out, MimeDataAccess* ctx, uint32_t n);
int32_t mbase64DecodedSize(uint32_t* out, const MimeData* src, uint32_t n);

// How far beyond its budget a slice may end.
inline constexpr uint32_t kBase64Overshoot = 2;

// Decodes one slice of a long body: groups, until `*budget` bytes are written or the `*src_left`
// source bytes are used up. Leaves the bytes written in the first and those still to be read in
// the second.
int32_t base64DecodeForLongpart(uint32_t* budget, uint32_t* src_left, MimeDataAccess* ctx);

}  // namespace orv::mime
