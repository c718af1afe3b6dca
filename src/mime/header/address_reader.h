// The addresses in the value of a field such as From or To.
#pragma once

#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

// Counts the addresses. An empty or blank value has none.
int32_t mimeDataAccessInit(uint32_t* count, const MimeData* field);

// The text between the commas around address `index`, by reference or copy. kErrNoAddress beyond
// the last one, kErrFailed for an empty one, kErrOutputFull when the copy does not fit.
int32_t mimeGetAddress(MimeData* out, const MimeData* field, uint32_t index);

// The two readers below answer kErrFailed, writing nothing, when `out` is the file that holds
// the address.

// Copies the addr-spec (at most 256 bytes) and a NUL that the size does not count; an empty one
// writes nothing. kErrOutputFull when it does not fit.
int32_t mimeGetAddrSpec(MimeData* out, const MimeData* address);

// The display name, decoded by mimeDecodeHeader(). kErrNoDisplayName when there is none.
int32_t mimeGetDisplayName(MimeData* out, const MimeData* address);

}  // namespace orv::mime
