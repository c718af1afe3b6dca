#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace orv::oyl {

// A NUL-terminated text in a zero-filled field of exactly N bytes, as records hold it.
template <size_t N>
struct FixedText {
  static constexpr size_t kMaxLength = N - 1;

  // False, changing nothing, when `text` does not fit.
  [[nodiscard]] constexpr bool Assign(std::string_view text) {
    if (text.size() > kMaxLength) return false;
    AssignCut(text);
    return true;
  }

  // Keeps as much of `text` as fits.
  constexpr void AssignCut(std::string_view text) {
    std::fill(std::copy_n(text.data(), std::min(text.size(), kMaxLength), bytes), bytes + N, '\0');
  }

  constexpr void Clear() { AssignCut({}); }

  // Never reaches beyond the field, also when bytes from outside left it without a terminator.
  constexpr std::string_view view() const {
    return {bytes, static_cast<size_t>(std::find(bytes, bytes + N, '\0') - bytes)};
  }
  constexpr bool empty() const { return bytes[0] == '\0'; }

  // Test a field that came from outside before using c_str().
  constexpr bool IsTerminated() const { return view().size() < N; }
  constexpr const char* c_str() const { return bytes; }

  char bytes[N];
};

}  // namespace orv::oyl
