#include "support/repetition.h"

#include <charconv>

namespace orv::fuzz {
namespace {

constexpr size_t kMaxExpandedSize = 200'000;

}  // namespace

std::string ExpandRepetitions(std::string_view input) {
  std::string expanded;
  for (size_t open = input.find('{'); open != input.npos; open = input.find('{')) {
    expanded += input.substr(0, open);
    input.remove_prefix(open + 1);
    size_t count = 0;
    const size_t star = std::from_chars(input.begin(), input.end(), count).ptr - input.begin();
    const size_t close = input.find('}');
    if (close == input.npos || input[star] != '*' || close == star + 1) {
      expanded += '{';
      continue;
    }
    const std::string_view text = input.substr(star + 1, close - star - 1);
    while (count-- > 0 && expanded.size() + text.size() <= kMaxExpandedSize) expanded += text;
    input.remove_prefix(close + 1);
  }
  return expanded += input;
}

}  // namespace orv::fuzz
