// The readers and the writer of ISO-2022-JP. Each fails with kErrNoCodec on a context that
// CesBindIso2022JpCodec() has not started.
#pragma once

#include <cstdint>

#include "charset/context.h"
#include "charset/loop/converter.h"

namespace orv::charset {

// The state in which a call starts.
Iso2022State StartingShiftState(const UcsContext& context, bool continues);

// An escape sequence that is neither a designation of the profile nor a locking shift is copied, or
// dropped under the ISO-2022-JP option, and leaves the state alone.
Token ReadIso2022(Stream& stream, const uint8_t* source, uint32_t available);
Run DecodeIso2022Run(Stream& stream, const uint8_t* source, uint32_t length, uint8_t* output);

// UCS-2 for WriteIso2022(). An escape sequence in it is copied and takes effect, or, under the
// ISO-2022-JP option, is dropped and has none.
Token ReadUcs2WithEscapes(Stream& stream, const uint8_t* source, uint32_t available);

Encoded WriteIso2022(Stream& stream, char32_t character);
Encoded UnshiftIso2022(Stream& stream);

}  // namespace orv::charset
