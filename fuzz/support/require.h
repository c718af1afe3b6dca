#pragma once

#include <string_view>

namespace orv::fuzz {

// Ends the process with a finding unless `rule` holds.
void Require(bool holds, std::string_view rule);

// Reads `text`, which may be null, up to its terminator, so that the address sanitizer sees one
// that is freed or has no end.
void RequireReadable(const char* text);

}  // namespace orv::fuzz
