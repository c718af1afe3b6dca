// Small operations on the texts of a header.
#pragma once

#include <cstdint>
#include <string_view>

#include "oyl/text/ascii.h"
#include "oyl/text/oyl_string.h"

namespace orv::mime {

// The longest name of a field, a parameter or a charset.
inline constexpr int32_t kMaxNameLength = 64;

// The length of a NUL-terminated text; kErrFailed for null. For a text without an end in its first
// 65,535 units, the first answers kErrFailed and the second 0.
int32_t mimeStrlen(const char* text);
int32_t mimeWcslen(const char16_t* text);

// Removes comments (which do not nest), double quotes, and the backslashes between quotes.
int32_t stripCommentAndQuote(char* text);
void stripCommentAndQuote(oyl::OylString& text);

// How the tables of names are searched: over the value's length, in either case.
constexpr bool NameBeginsWith(std::string_view name, std::string_view value) {
  return oyl::EqualsIgnoringCase(name.substr(0, value.size()), value);
}

constexpr bool IsPrintable(char16_t unit) { return unit >= u' ' && unit <= u'~'; }

// How many printable ASCII characters `text` begins with.
size_t getCharRun(std::u16string_view text);

// Whether `text`, written into a header as it is, could start a new line there.
template <typename Char>
constexpr bool HasLineBreak(std::basic_string_view<Char> text) {
  return text.find('\r') != text.npos || text.find('\n') != text.npos;
}

}  // namespace orv::mime
