// Conversions with the bound codec whose Unicode side is chosen at run time. They behave as the
// string converters do, but every length and size is in bytes. A form that names its byte order
// holds for the one call, with no switching by a byte-order mark.
#pragma once

#include <cstdint>

#include "charset/context.h"
#include "charset/error.h"
#include "charset/form.h"

namespace orv::charset {

// A source length that ends inside a unit answers kErrTruncated once the whole units are converted.
CesErrorCode orvCesUnicodeStrGetMbcsLen(UcsContext* context, CesForm form, const void* source,
                                        uint32_t source_length, uint32_t* consumed,
                                        uint32_t* length);
CesErrorCode orvCesUnicodeStrToMbcsStr(UcsContext* context, CesForm form, const void* source,
                                       uint32_t source_length, uint32_t* consumed, char* buffer,
                                       uint32_t buffer_size, uint32_t* length);

// Unlike every other length form, this one counts the terminator.
CesErrorCode orvCesMbcsStrGetUnicodeLen(UcsContext* context, const char* source,
                                        uint32_t source_length, uint32_t* consumed, CesForm form,
                                        uint32_t* length);
CesErrorCode orvCesMbcsStrToUnicodeStr(UcsContext* context, const char* source,
                                       uint32_t source_length, uint32_t* consumed, CesForm form,
                                       void* buffer, uint32_t buffer_size, uint32_t* length);

}  // namespace orv::charset
