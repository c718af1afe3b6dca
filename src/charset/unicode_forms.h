// How the Unicode forms spell a character.
#pragma once

#include <cstdint>

#include "charset/character.h"
#include "charset/form.h"

namespace orv::charset {

inline constexpr uint32_t kMaxUtf8Length = 6;
// U+FEFF as it reads in the wrong byte order.
inline constexpr char32_t kSwappedUtf16Mark = 0xFFFE;
inline constexpr char32_t kSwappedUtf32Mark = 0xFFFE0000;

constexpr bool IsUtf8Continuation(uint32_t byte) { return (byte & 0xC0) == 0x80; }
// The continuation byte for the lowest six bits of `bits`.
constexpr uint32_t Utf8Continuation(uint32_t bits) { return 0x80 | (bits & 0x3F); }

// `available` counts units and is not 0. Nothing after a 0 unit is read.
Decoded DecodeUtf8(const uint8_t* source, uint32_t available);
Decoded DecodeUtf16(const uint8_t* source, uint32_t available, bool little_endian);

// A surrogate is spelled although it gives kErrInvalidCharacter; any other error leaves no bytes.
// A form that does not name its byte order is written in host order.
Encoded EncodeUnicode(CesForm form, char32_t character);

}  // namespace orv::charset
