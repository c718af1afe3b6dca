// Putting texts from outside into lines and paths.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "oyl/text/fixed_text.h"

namespace orv::mail_client {

// Gives `text` what printf would write. False, with `text` empty, when that does not fit.
template <size_t N, typename... Arguments>
[[nodiscard]] bool Format(oyl::FixedText<N>& text, const char* format, Arguments... arguments) {
  text.Clear();
  if (static_cast<size_t>(std::snprintf(text.bytes, N, format, arguments...)) < N) return true;
  text.Clear();
  return false;
}

// Such a text would add a line of its own to whatever it is put into.
constexpr bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace orv::mail_client
