#pragma once

#include <string>
#include <string_view>

namespace orv::fuzz {

// Replaces each "{<count>*<text>}" by that many copies of the text, so that a short input can fill
// a field, a cache or an arena. The copies stop where the whole would go beyond 200 KB.
std::string ExpandRepetitions(std::string_view input);

}  // namespace orv::fuzz
