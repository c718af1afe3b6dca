// ASCII character classes, letter case and numbers, whatever the host's locale.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace orv::oyl {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr char ToUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ToUpper(x) == ToUpper(y); });
}

// The decimal number at the start of `text`, read as atoi() reads it: after any white space, an
// optional sign and the digits. 0 when there is none; the nearest value when Number cannot hold it.
template <typename Number = int32_t>
constexpr Number LeadingNumber(std::string_view text) {
  static_assert(std::numeric_limits<Number>::is_signed);
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  Number value = 0;
  for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1)) {
    const int digit = text.front() - '0';
    if (__builtin_mul_overflow(value, 10, &value) ||
        __builtin_add_overflow(value, negative ? -digit : digit, &value)) {
      return negative ? std::numeric_limits<Number>::min() : std::numeric_limits<Number>::max();
    }
  }
  return value;
}

}  // namespace orv::oyl
