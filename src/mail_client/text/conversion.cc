#include "mail_client/text/conversion.h"

#include "mail_client/results.h"
#include "mail_client/text/mime_output.h"
#include "mime/text/conversion.h"

namespace orv::mail_client {
namespace {

bool IsZeroUnit(const char* unit) { return unit[0] == '\0' && unit[1] == '\0'; }

mime::MimeCharset CharsetOf(Encoding encoding) {
  if (encoding == Encoding::kUtf16) return mime::kCharsetUcs2;
  return encoding == Encoding::kUtf8 ? mime::kCharsetUtf8 : mime::kCharsetShiftJis;
}

int32_t SizeWithTerminator(std::string_view text) {
  return static_cast<int32_t>(text.size() + Arena::kTerminatorSize);
}

// Replaces `text` by its converted form. One of the two encodings is UTF-16.
int32_t Convert(Arena& arena, std::string_view& text, Encoding from, Encoding to) {
  const mime::MimeData source = mime::MemorySource(text, CharsetOf(from));
  mime::MimeData converted{.charset = CharsetOf(to)};
  const int32_t result = WriteToArena(arena, converted, mime::mimeCctConvert, &source);
  if (result == mime::kOk) text = converted.view();
  return MapMimeResult(result);
}

}  // namespace

std::string_view BytesOf(const char* text, Encoding encoding) {
  if (text == nullptr) return {};
  if (encoding != Encoding::kUtf16) return text;
  size_t size = 0;
  while (!IsZeroUnit(text + size)) size += sizeof(char16_t);
  return {text, size};
}

bool EndsInside(const oyl::FixedText<256>& field, Encoding encoding) {
  if (encoding != Encoding::kUtf16) return field.IsTerminated();
  for (size_t i = 0; i < sizeof(field.bytes); i += sizeof(char16_t)) {
    if (IsZeroUnit(field.bytes + i)) return true;
  }
  return false;
}

int32_t ConvertStringEncoding(Arena& arena, const char*& out, Encoding target, const char* source,
                              Encoding source_encoding) {
  if (source == nullptr) return 0;
  std::string_view text = BytesOf(source, source_encoding);
  if (text.empty() || (target == source_encoding && arena.Contains(source))) {
    out = text.empty() ? nullptr : source;
    return 0;
  }
  if (target == source_encoding) {
    const char* copy = arena.Place(text);
    if (copy == nullptr) return kErrArenaFull;
    out = copy;
    return SizeWithTerminator(text);
  }
  if (source_encoding != Encoding::kUtf16) {
    if (const int32_t error = Convert(arena, text, source_encoding, Encoding::kUtf16)) return error;
  }
  if (target != Encoding::kUtf16) {
    if (const int32_t error = Convert(arena, text, Encoding::kUtf16, target)) return error;
  }
  out = text.data();
  return SizeWithTerminator(text);
}

}  // namespace orv::mail_client
