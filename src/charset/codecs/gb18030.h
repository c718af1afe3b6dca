// GB18030, of which GB2312 is a part.
#pragma once

#include <cstdint>

#include "charset/codec.h"

namespace orv::charset {

// Flags: what is mapped, and above those bits an edition.
inline constexpr uint32_t kGbSingleByteEuro = 0x1;  // Byte 0x80.
inline constexpr uint32_t kGbUserDefined = 0x4;     // To U+E000..U+E765.
inline constexpr uint32_t kGbPrivateUse = 0x8;      // The other two-byte codes of that area.
inline constexpr uint32_t kGbFourByteBmp = 0x10;
inline constexpr uint32_t kGbSupplementaryPlanes = 0x20;
inline constexpr uint32_t kGbEdition2000 = 0x40000;  // Adds U+20AC and U+01F9.
inline constexpr uint32_t kGbEdition2005 = 0x50000;  // U+1E3F and U+E7C7 change places.

// Fills `storage` with the edition of 2000 over the whole Basic Multilingual Plane and returns it,
// for CesBindGbCodec().
CesCodecDescriptor* CesSetupGbCodec(CesCodecDescriptor* storage);

}  // namespace orv::charset
