// EUC-KR: KS X 1001 with its later additions, and none of the extended areas of code page 949.
#pragma once

#include <cstdint>

#include "charset/codec.h"

namespace orv::charset {

// The flags give an edition. From kKsExtendedEdition on, the encoder answers kErrNoCodec.
inline constexpr uint32_t kKsEdition = 0x10000;
inline constexpr uint32_t kKsExtendedEdition = 0x20000;

// Fills `storage` and returns it, for CesBindMbcsCodec().
CesCodecDescriptor* CesSetupMbcsCodec(CesCodecDescriptor* storage);

}  // namespace orv::charset
