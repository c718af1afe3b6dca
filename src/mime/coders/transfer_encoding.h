// Whole bodies, to and from the transfer encoding that the source's `kind` names. They are
// streamed, so their size does not matter.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mime/mime_data.h"

namespace orv::mime {

// Encodes as 7bit (a copy), base64 (one unbroken line) or quoted-printable; any other encoding
// answers kErrUnsupported. A full destination answers kErrOutputFull.
int32_t mimeCteEncode(MimeData* dst, const MimeData* src);

// Decodes any MimeTransferEncoding. Bad data answers kErrInvalid, and a full destination
// kErrOutputIncomplete.
int32_t mimeCteDecode(MimeData* dst, const MimeData* src);

// The first encoding whose name begins with `name`, in either case.
std::optional<MimeTransferEncoding> FindTransferEncoding(std::string_view name);

// Null for an encoding that built messages never use.
const char16_t* TransferEncodingSendName(MimeTransferEncoding encoding);

}  // namespace orv::mime
