#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orv::mime {

// A group is three bytes, or four characters of six bits each.
inline constexpr uint32_t kGroupBytes = 3;
inline constexpr uint32_t kGroupCharacters = 4;
inline constexpr char kBase64Padding = '=';

struct Base64Alphabet {
  static constexpr uint8_t kInvalid = 0xFF;

  constexpr Base64Alphabet(std::string_view alphabet, bool with_padding)
      : characters(alphabet.data()), padded(with_padding) {
    values.fill(kInvalid);
    for (size_t value = 0; value < alphabet.size(); ++value) {
      values[static_cast<uint8_t>(alphabet[value])] = static_cast<uint8_t>(value);
    }
  }

  constexpr uint32_t ValueOf(char character) const {
    return values[static_cast<uint8_t>(character)];
  }

  const char* characters;
  bool padded;
  std::array<uint8_t, 256> values = {};
};

inline constexpr Base64Alphabet kStandardAlphabet{
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", true};
inline constexpr Base64Alphabet kModifiedAlphabet{
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+,", false};

}  // namespace orv::mime
