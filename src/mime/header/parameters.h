// Structured field values: `main; name=value; name="value"`.
#pragma once

#include <cstdint>

#include "mime/mime_data.h"
#include "oyl/text/oyl_string.h"

namespace orv::mime {

// Copies the value of the parameter `name` (1 to 64 bytes, in either case), or with a null name the
// main value (at most 78 bytes), without comments, quotes and terminator. kErrNoField when it is
// missing; kErrFailed when it does not fit, and in reference mode.
int32_t mimeGetFieldParam(MimeData* out, const MimeData* field, const char* name);

// The same into `value`.
int32_t ReadParam(oyl::OylString& value, const MimeData& field, const char* name);

// ReadParam() of a field of `header`. kErrNoField also when that field is missing or empty.
int32_t ReadFieldParam(oyl::OylString& value, const MimeData& header, const char* field_name,
                       const char* name);

}  // namespace orv::mime
