// Runs between UTF-8 and 16-bit units. Surrogates and byte-order marks end them.
#pragma once

#include <cstdint>

#include "charset/loop/converter.h"
#include "charset/loop/run.h"

namespace orv::charset {

inline constexpr uint32_t kMaxUtf8BytesPerUnit = 3;

Run DecodeUtf8Run(Stream& stream, const uint8_t* source, uint32_t length, uint8_t* output);
Run EncodeUtf8Run(Stream& stream, const uint8_t* source, uint32_t length, uint8_t* output);

}  // namespace orv::charset
