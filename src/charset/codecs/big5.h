// Big5, as code page 950 without C6A1..C8FE and its user-defined areas.
#pragma once

#include <cstdint>

#include "charset/codec.h"

namespace orv::charset {

// Flags: what is mapped.
inline constexpr uint32_t kBig5Euro = 0x2000;             // A3E1.
inline constexpr uint32_t kBig5ControlPictures = 0x4000;  // A3C0..A3E0. Not set by the set-up.

// Fills `storage` and returns it, for CesBindBig5Codec().
CesCodecDescriptor* CesSetupBig5Codec(CesCodecDescriptor* storage);

}  // namespace orv::charset
