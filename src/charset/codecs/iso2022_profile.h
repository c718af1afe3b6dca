// Which part of ISO 2022 a character set uses.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "charset/codec.h"
#include "charset/context.h"

namespace orv::charset {

// An escape sequence that makes a set one of G0 to G3.
struct Iso2022Designation {
  std::string_view escape;
  uint32_t set_id;
  uint8_t target;
  // The set's codec. Null for a double-byte set, which is read as JIS X 0208.
  const CesSbcsCodec* single_byte;
};

struct Iso2022Profile {
  static constexpr uint32_t kDropsEscapes = 0x1;  // Binding sets the ISO-2022-JP option.

  Iso2022State initial;
  uint32_t options;
  std::span<const Iso2022Designation> designations;  // What the decoder accepts.
  // What the encoder uses.
  const Iso2022Designation& ascii;
  const Iso2022Designation& katakana;
  const Iso2022Designation& kanji;
};

}  // namespace orv::charset
