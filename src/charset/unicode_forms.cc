/*
 * Decodes and spells single characters in the Unicode forms, without state. The decoders return a
 * value with its length in units, or an error made for input that is cut short or broken.
 * EncodeUnicode() checks the range first, then appends bytes through AppendUtf8() or AppendUnit(),
 * splitting a supplementary character into two surrogates where units have 16 bits.
 */
#include "charset/unicode_forms.h"

#include <algorithm>
#include <array>
#include <bit>

namespace orv::charset {
namespace {

// By sequence length: the smallest value that needs it.
constexpr std::array<char32_t, kMaxUtf8Length + 1> kUtf8Minimum = {
    0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
constexpr int kSurrogateBits = 10;

char32_t Utf16Unit(const uint8_t* source, uint32_t index, bool little_endian) {
  const char16_t unit = LoadUnit<char16_t>(source, index);
  return little_endian ? unit : __builtin_bswap16(unit);
}

void AppendUtf8(Encoded& encoded, char32_t character) {
  if (character <= kMaxAscii) return encoded.Append(character);
  uint32_t length = kMaxUtf8Length;
  while (character < kUtf8Minimum[length]) --length;
  uint32_t shift = 6 * (length - 1);
  // Shifting 0xFF00 leaves as many leading ones in the low byte as the sequence has bytes: a
  // length of 3 gives E0, so 0x3042 starts with E0 | 3 = E3.
  encoded.Append(0xFF00 >> length | character >> shift);
  while (shift != 0) {
    shift -= 6;
    encoded.Append(Utf8Continuation(character >> shift));
  }
}

void AppendUnit(Encoded& encoded, CesForm form, char32_t unit) {
  const bool big_endian = form == CesForm::kUtf16Be || form == CesForm::kUtf32Be;
  const uint32_t size = UnitSize(form);
  // The low byte goes first except in the two big-endian forms: 0x3042 is appended as 42 30, or as
  // 30 42 for kUtf16Be.
  for (uint32_t i = 0; i < size; ++i) encoded.Append(unit >> 8 * (big_endian ? size - 1 - i : i));
}

char32_t MaxCharacter(CesForm form) {
  if (form == CesForm::kUtf8 || form == CesForm::kUcs4) return kMaxCodePoint;
  return form == CesForm::kUcs2 ? kMaxBmp : kMaxUnicode;
}

}  // namespace

Decoded DecodeUtf8(const uint8_t* source, uint32_t available) {
  if (source[0] <= kMaxAscii) return {0, source[0], 1};
  const uint32_t length = std::countl_one(source[0]);
  // A count of 1 is a stray continuation byte; 7 and 8 are the bytes FE and FF, which start
  // nothing.
  if (!Within(length, 2, kMaxUtf8Length)) return Decoded::Malformed(0);

  const bool whole = length <= available;
  char32_t value = source[0] & (0x7F >> length);
  for (uint32_t i = 1; i < std::min(length, available); ++i) {
    // A 0 is no continuation byte, so the loop ends there and reads nothing behind it. This check
    // also comes before the one for truncation: a broken sequence is malformed even if it is cut
    // short.
    if (!IsUtf8Continuation(source[i])) return Decoded::Malformed(whole ? i : i + 1);
    value = value << 6 | (source[i] & 0x3F);
  }
  if (!whole) return Decoded::Truncated(length);
  // C0 80 gives 0, below the minimum of 0x80 for two bytes: the value and the length are still
  // returned, but with the error.
  const bool invalid = value < kUtf8Minimum[length] || IsSurrogate(value);
  return {invalid ? kErrInvalidCharacter : 0, value, length};
}

Decoded DecodeUtf16(const uint8_t* source, uint32_t available, bool little_endian) {
  const char32_t first = Utf16Unit(source, 0, little_endian);
  if (!IsSurrogate(first)) return {0, first, 1};
  if (first < kFirstLowSurrogate) {
    if (available == 1) return Decoded::Truncated(2);
    const char32_t second = Utf16Unit(source, 1, little_endian);
    if (Within(second, kFirstLowSurrogate, kLastSurrogate)) {
      // D83D DE00 gives 0x3D << 10 = 0xF400, and 0x10000 + 0xF400 + 0x200 = U+1F600.
      const char32_t high_bits = (first - kFirstHighSurrogate) << kSurrogateBits;
      return {0, kFirstSupplementary + high_bits + (second - kFirstLowSurrogate), 2};
    }
  }
  // Just one unit is taken, so whatever follows an unpaired surrogate is decoded in its own right.
  return {kErrInvalidCharacter, first, 1};
}

Encoded EncodeUnicode(CesForm form, char32_t character) {
  if (character > kMaxCodePoint) return {kErrMalformed};
  if (character > MaxCharacter(form)) return {kErrOutOfRange};

  Encoded encoded = {IsSurrogate(character) ? kErrInvalidCharacter : 0};
  if (form == CesForm::kUtf8) {
    AppendUtf8(encoded, character);
  } else if (UnitSize(form) == sizeof(char16_t) && character > kMaxBmp) {
    // For U+1F600 the bits are 0xF600: the upper ten, 0x3D, give D83D and the lower ten, 0x200,
    // give DE00.
    const char32_t bits = character - kFirstSupplementary;
    AppendUnit(encoded, form, kFirstHighSurrogate + (bits >> kSurrogateBits));
    AppendUnit(encoded, form, kFirstLowSurrogate + bits % (1 << kSurrogateBits));
  } else {
    AppendUnit(encoded, form, character);
  }
  return encoded;
}

}  // namespace orv::charset
