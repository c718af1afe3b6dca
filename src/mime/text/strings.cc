#include "mime/text/strings.h"

#include <algorithm>

#include "mime/result.h"

namespace orv::mime {
namespace {

template <typename Char>
int32_t BoundedLength(const Char* text, int32_t when_endless) {
  constexpr int32_t kMaxUnits = 0xFFFF;
  if (text == nullptr) return kErrFailed;
  for (int32_t length = 0; length < kMaxUnits; ++length) {
    if (text[length] == 0) return length;
  }
  return when_endless;
}

}  // namespace

int32_t mimeStrlen(const char* text) { return BoundedLength(text, kErrFailed); }

int32_t mimeWcslen(const char16_t* text) { return BoundedLength(text, 0); }

int32_t stripCommentAndQuote(char* text) {
  bool quoted = false;
  bool in_comment = false;
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (in_comment) {
      in_comment = *in != ')';
    } else if (*in == '"') {
      quoted = !quoted;
    } else if (!quoted && *in == '(') {
      in_comment = true;
    } else if (!quoted || *in != '\\') {
      *out++ = *in;
    } else if (in[1] != '\0') {
      *out++ = *++in;
    }
  }
  *out = '\0';
  return kOk;
}

void stripCommentAndQuote(oyl::OylString& text) {
  if (text.empty()) return;
  stripCommentAndQuote(text.data());
  text.Erase(oyl::ViewOf(text.c_str()).size(), text.size());
}

size_t getCharRun(std::u16string_view text) {
  return std::find_if_not(text.begin(), text.end(), IsPrintable) - text.begin();
}

}  // namespace orv::mime
