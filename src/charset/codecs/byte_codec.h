// What the single-byte codecs share, for the codecs that are built on them.
#pragma once

#include <cstdint>

#include "charset/character.h"
#include "charset/codec.h"
#include "charset/tables/tables.h"

namespace orv::charset {

inline constexpr uint32_t kAsciiId = 0x04420000;
inline constexpr uint32_t kKatakanaId = 0x04490000;

extern const CesSbcsCodec kAsciiCodec;
extern const CesSbcsCodec kKatakanaCodec;  // That of JIS X 0201, in seven bits.

inline Decoded DecodeByte(const char16_t* table, uint8_t byte) {
  const char16_t entry = table[byte];
  if (entry == tables::kIllegalByte) return Decoded::Malformed(1);
  return {entry == 0 && byte != 0 ? kErrNoMapping : 0, entry, 1};
}

}  // namespace orv::charset
