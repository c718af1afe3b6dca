// What the Content-Type field says. With `locate_header`, `data` is a message or part; without, it
// is already its header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mime/mime_data.h"

namespace orv::mime {

// The first known type whose name begins with the field's main value, in either case, so an empty
// main value gives text/plain. Without the field: kErrNoContentType, with `*code` text/plain. A
// field with no value at all: kErrFailed. An unknown type: kErrUnknownContentType.
int32_t mimeGetContentType(MimeContentType* code, const MimeData* data, bool locate_header);
int32_t mimeGetContentTypeOfPart(MimeContentType* code, const MimeData* data);

// The name with a ";" after it, or null for a type that built messages never use.
const char16_t* mimeContentTypeToStr(MimeContentType code);

// "--", a boundary of up to 72 bytes, and a NUL.
inline constexpr size_t kDelimiterSize = 75;

// Gives `out`, of kDelimiterSize bytes, the delimiter of the parts. With `locate_header`,
// `header_size` (optional) receives the body's offset. kErrNoField without a boundary parameter,
// kErrInvalid for one that is too long.
int32_t mimeGetBoundary(char* out, uint32_t* header_size, const MimeData* msg, bool locate_header);
int32_t mimeGetMessageBoundary(char* out, uint32_t* header_size, const MimeData* msg);

}  // namespace orv::mime
