// One character on its way in or out, as the library passes it around inside.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "charset/error.h"

namespace orv::charset {

static_assert(std::endian::native == std::endian::little, "Host order is taken as little-endian.");

inline constexpr char32_t kMaxAscii = 0x7F;
inline constexpr char32_t kMaxC1Control = 0x9F;
inline constexpr char32_t kMaxBmp = 0xFFFF;
inline constexpr char32_t kFirstSupplementary = 0x10000;
inline constexpr char32_t kMaxUnicode = 0x10FFFF;
inline constexpr char32_t kMaxCodePoint = 0x7FFFFFFF;
inline constexpr char32_t kShiftOut = 0x0E;
inline constexpr char32_t kShiftIn = 0x0F;
inline constexpr char32_t kEuroSign = 0x20AC;
inline constexpr char32_t kByteOrderMark = 0xFEFF;
inline constexpr char32_t kFirstHighSurrogate = 0xD800;
inline constexpr char32_t kFirstLowSurrogate = 0xDC00;
inline constexpr char32_t kLastSurrogate = 0xDFFF;

constexpr bool Within(uint32_t value, uint32_t first, uint32_t last) {
  return value - first <= last - first;
}
constexpr bool IsSurrogate(char32_t value) {
  return Within(value, kFirstHighSurrogate, kLastSurrogate);
}

// Unit `index` of a text that need not be aligned.
template <typename Unit>
Unit LoadUnit(const uint8_t* text, size_t index = 0) {
  Unit unit;
  std::memcpy(&unit, text + index * sizeof(Unit), sizeof(Unit));
  return unit;
}

inline const uint8_t* AsBytes(const void* text) { return static_cast<const uint8_t*>(text); }

template <typename T, typename Value>
void SetIfGiven(T* output, Value value) {
  if (output != nullptr) *output = static_cast<T>(value);
}

struct Decoded {
  CesErrorCode code = 0;
  char32_t character = 0;
  uint32_t length = 0;  // In source units.

  // What a code table gave, in which 0 means no mapping.
  static constexpr Decoded FromTable(char32_t entry, uint32_t length) {
    return {entry == 0 ? kErrNoMapping : 0, entry, length};
  }
  static constexpr Decoded Malformed(uint32_t length) { return {kErrMalformed, 0, length}; }
  static constexpr Decoded Truncated(uint32_t length) { return {kErrTruncated, 0, length}; }

  constexpr Decoded AsUcs2() const {
    if (character <= kMaxBmp) return *this;
    return {code == 0 ? kErrOutOfRange : code, 0, length};
  }

  // Fills the optional outputs of a public function and gives its result.
  template <typename Char>
  CesErrorCode Report(uint32_t* consumed, Char* output) const {
    SetIfGiven(consumed, length);
    SetIfGiven(output, character);
    return code;
  }

  // The same, but with nowhere to put the character it is no success.
  template <typename Char>
  CesErrorCode Deliver(uint32_t* consumed, Char* output) const {
    return Report(consumed, output) == 0 && output == nullptr ? kErrNoBuffer : code;
  }
};

struct Encoded {
  CesErrorCode code = 0;
  uint32_t size = 0;  // In bytes.
  std::array<uint8_t, 8> bytes = {};

  template <typename... Bytes>
  static constexpr Encoded Of(Bytes... bytes) {
    return {0, sizeof...(bytes), {static_cast<uint8_t>(bytes)...}};
  }

  constexpr void Append(uint32_t byte) { bytes[size++] = static_cast<uint8_t>(byte); }

  // Writes into the buffer of a public function, if it can, and gives the function's result.
  template <typename Unit>
  CesErrorCode Deliver(Unit* buffer, uint32_t room, uint32_t* length) const {
    const uint32_t units = size / sizeof(Unit);
    SetIfGiven(length, units);
    if (buffer == nullptr || room == 0) {
      if (code != 0) return code;
      return buffer == nullptr ? kErrNoBuffer : kErrBufferTooSmall;
    }
    if (units > room) return kErrBufferTooSmall;
    std::memcpy(static_cast<void*>(buffer), bytes.data(), size);
    return code;
  }
};

}  // namespace orv::charset
