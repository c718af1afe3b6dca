// The Japanese character set that Shift_JIS and ISO-2022-JP both spell: single bytes, and a plane
// of 120 rows in which a character's position is (row - 1) * kJisCells + (cell - 1).
#pragma once

#include <cstdint>

#include "charset/character.h"
#include "charset/tables/tables.h"

namespace orv::charset {

// Flags of the two codecs.
inline constexpr uint32_t kJisEncodesRow13 = 0x1;
inline constexpr uint32_t kJisDecodesRows89To92 = 0x2;
// Permits rows 95 to 120 in Shift_JIS output; all their characters have a lower code as well.
inline constexpr uint32_t kJisExtendedRows = 0x4;
inline constexpr uint32_t kJisCp932Variants = 0x100;  // Of seven characters in rows 1 and 2.
inline constexpr uint32_t kJisEncodesLevel2 = 0x20000;
inline constexpr uint32_t kJisDefaultFlags = kJisEncodesRow13 | kJisDecodesRows89To92 |
                                             kJisExtendedRows | kJisCp932Variants |
                                             kJisEncodesLevel2;

inline constexpr uint32_t kJisCells = tables::JisGrid::kCells;

// Half-width katakana, as single bytes.
inline constexpr uint32_t kFirstKatakanaByte = 0xA1;
inline constexpr uint32_t kLastKatakanaByte = 0xDF;
inline constexpr uint32_t kKatakanaOffset = 0xFEC0;

struct JisRows {
  constexpr bool Hold(uint32_t position) const {
    return Within(position / kJisCells + 1, first, last);
  }

  uint32_t first;
  uint32_t last;
};

inline constexpr JisRows kJisSymbolRows = {1, 2};
inline constexpr JisRows kJisSpecialRows = {13, 13};
inline constexpr JisRows kJisLevel2Rows = {48, 84};
inline constexpr JisRows kJisSelectedExtensionRows = {89, 92};

// What JIS X 0208 has where code page 932 has `character`.
char32_t WithoutCp932Variant(char32_t character);

// The character at a position of the plane, or 0.
inline char32_t DecodeJis(uint32_t flags, uint32_t position) {
  if ((flags & kJisDecodesRows89To92) == 0 && kJisSelectedExtensionRows.Hold(position)) return 0;
  const char32_t character = tables::kJis.characters[position];
  const bool standard = (flags & kJisCp932Variants) == 0 && kJisSymbolRows.Hold(position);
  return standard ? WithoutCp932Variant(character) : character;
}

struct JisCode {
  CesErrorCode code = 0;
  bool double_byte = false;
  uint32_t value = 0;  // A position in rows 1 to 92, or the single byte.
};

JisCode EncodeJis(uint32_t flags, char32_t character);

}  // namespace orv::charset
