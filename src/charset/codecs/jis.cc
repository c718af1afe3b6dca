/*
 * Finds the Japanese code of a character and applies the flags that limit what may be encoded.
 */
#include "charset/codecs/jis.h"

namespace orv::charset {
namespace {

struct Variant {
  char32_t cp932;
  char32_t standard;
};

constexpr Variant kVariants[] = {{0x2015, 0x2014}, {0xFF5E, 0x301C}, {0xFF0D, 0x2212},
                                 {0x2225, 0x2016}, {0xFFE0, 0x00A2}, {0xFFE1, 0x00A3},
                                 {0xFFE2, 0x00AC}};

// The position counts from 0, so with 94 cells to a row, 1128 is the first place of row 13.
bool MayEncode(uint32_t flags, char32_t character, uint32_t position) {
  if (kJisSpecialRows.Hold(position)) return (flags & kJisEncodesRow13) != 0;
  if (kJisLevel2Rows.Hold(position)) return (flags & kJisEncodesLevel2) != 0;
  return (flags & kJisCp932Variants) != 0 || WithoutCp932Variant(character) == character;
}

}  // namespace

char32_t WithoutCp932Variant(char32_t character) {
  for (const Variant& variant : kVariants) {
    if (variant.cp932 == character) return variant.standard;
  }
  return character;
}

JisCode EncodeJis(uint32_t flags, char32_t character) {
  if (character <= kMaxAscii) return {0, false, character};
  if (character <= kMaxC1Control) return {kErrOutOfRange};
  // U+FF61 becomes A1. A character below kKatakanaOffset wraps to a huge value and fails the range
  // test.
  const uint32_t katakana = character - kKatakanaOffset;
  if (Within(katakana, kFirstKatakanaByte, kLastKatakanaByte)) return {0, false, katakana};

  // Find() counts from 1 to keep 0 for absent characters, hence the subtraction.
  const uint32_t found = tables::kJis.Find(character);
  if (found == 0 || !MayEncode(flags, character, found - 1)) return {kErrNoMapping};
  return {0, true, found - 1};
}

}  // namespace orv::charset
