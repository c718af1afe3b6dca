#include "support/require.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace orv::fuzz {

void Require(bool holds, std::string_view rule) {
  if (holds) return;
  // Not on the standard error, which scripts/fuzz closes.
  std::cout << "Broken: " << rule << std::endl;
  std::abort();
}

void RequireReadable(const char* text) {
  [[maybe_unused]] const volatile size_t length = text == nullptr ? 0 : std::strlen(text);
}

}  // namespace orv::fuzz
