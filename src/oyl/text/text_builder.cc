#include "oyl/text/text_builder.h"

#include <charconv>
#include <iterator>

namespace orv::oyl {

TextBuilder& TextBuilder::AppendDecimal(int64_t number) {
  char digits[sizeof "-9223372036854775808"];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  return *this << std::string_view(digits, end - digits);
}

}  // namespace orv::oyl
