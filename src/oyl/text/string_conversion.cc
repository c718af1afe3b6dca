#include "oyl/text/string_conversion.h"

#include "charset/converters.h"

namespace orv::oyl {
namespace {

bool Tolerates(uint32_t tolerance, charset::CesErrorCode code) {
  switch (code) {
    case 0:
      return true;
    case charset::kErrInvalidCharacter:
      return (tolerance & kTolerateInvalidCharacter) != 0;
    case charset::kErrOutOfRange:
      return (tolerance & kTolerateOutOfRange) != 0;
    case charset::kErrMalformed:
      return (tolerance & kTolerateMalformed) != 0;
    case charset::kErrTruncated:
      return (tolerance & kTolerateTruncated) != 0;
    default:
      return false;
  }
}

template <typename Source, typename Target>
int32_t Convert(auto measure, auto convert, const Source* text, BasicString<Target>* target,
                uint32_t tolerance) {
  if (target == nullptr) return kErrNullText;
  target->Clear();
  if (text == nullptr) return kErrNullText;

  // Only with its length can a text that ends inside a character be told from a malformed one.
  const auto size = static_cast<uint32_t>(ViewOf(text).size());
  uint32_t length = 0;
  const charset::CesErrorCode code = measure(nullptr, text, size, nullptr, &length);
  if (!Tolerates(tolerance, code) || length == 0) return 0;

  if (!target->Resize(length)) return kErrNoMemory;
  convert(nullptr, text, size, nullptr, target->data(), length + 1, nullptr);
  return static_cast<int32_t>(length);
}

}  // namespace

int32_t Utf8ToWStringEx(const char* text, OylWString* target, uint32_t tolerance) {
  return Convert(charset::orvCesUtf8StrGetUtf16Len, charset::orvCesUtf8StrToUtf16Str, text, target,
                 tolerance);
}

int32_t Utf16ToStringEx(const char16_t* text, OylString* target, uint32_t tolerance) {
  return Convert(charset::orvCesUtf16StrGetUtf8Len, charset::orvCesUtf16StrToUtf8Str, text, target,
                 tolerance);
}

}  // namespace orv::oyl
