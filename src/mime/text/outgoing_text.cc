#include "mime/text/outgoing_text.h"

#include <cstring>
#include <optional>

#include "mime/access/data_access.h"
#include "mime/log.h"
#include "mime/text/conversion.h"

namespace orv::mime {
namespace {

// Empty when no whole unit is left.
std::optional<char16_t> TakeUnit(DataSource& src) {
  char16_t unit = 0;
  const std::string_view bytes = src.Peek(sizeof unit);
  if (bytes.size() < sizeof unit) return std::nullopt;
  std::memcpy(&unit, bytes.data(), sizeof unit);
  src.Skip(sizeof unit);
  return unit;
}

}  // namespace

int32_t mimeCctLfToCrlf(MimeData* dst, const MimeData* src) {
  if (src == nullptr) return kErrNullSource;
  if (dst == nullptr) return kErrNullDestination;
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, dst, src) != kOk) {
    return Fail(kCct, kErrFailed, "mimeCctLfToCrlf : data access error");
  }
  StartCaches(ctx);
  char16_t previous = 0;
  for (auto unit = TakeUnit(ctx.src); unit && ctx.dst.ok(); unit = TakeUnit(ctx.src)) {
    if (*unit == u'\n' && previous != u'\r') ctx.dst.PutUcs2(u'\r');
    ctx.dst.PutUcs2(*unit);
    previous = *unit;
  }
  if (ctx.Status() == kErrNoMemory) LogError(kCct, "mimeCctLfToCrlf : malloc error");
  return FinishOutput(ctx, *dst, ctx.Status());
}

int32_t mimeCheckTypeSrc(MimeCharset* charset, const MimeData* text, MimeCharset preferred) {
  if (charset == nullptr) return kErrNullOutput;
  if (text == nullptr) return kErrNullSource;
  MimeDataAccess ctx;
  const int32_t opened = mimeDataAccessOpen(&ctx, nullptr, text);
  std::optional<char16_t> unit = TakeUnit(ctx.src);
  while (unit && *unit <= u'~') unit = TakeUnit(ctx.src);
  if (ctx.src.Checked(opened) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeCheckTypeSrc : data access error");
  }
  *charset = unit ? preferred : kCharsetUsAscii;
  if (!unit || preferred == kCharsetUtf8) return kOk;

  MimeData ucs2 = *text;
  ucs2.charset = kCharsetUcs2;
  MimeData measured = {.charset = preferred};
  const int32_t result = mimeCctConvert(&measured, &ucs2);
  if (result == kOk) return kOk;
  if (result == kErrUnconvertible) {
    *charset = kCharsetUtf8;
    return Warn(kOk, "mimeCheckTypeSrc : character code out of range");
  }
  *charset = kCharsetUsAscii;
  return Fail(kMimeApi, kErrFailed, "mimeCheckTypeSrc : mimeCctEncode error");
}

}  // namespace orv::mime
