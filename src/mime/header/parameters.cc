#include "mime/header/parameters.h"

#include <optional>

#include "mime/access/piece.h"
#include "mime/access/search.h"
#include "mime/header/fields.h"
#include "mime/log.h"
#include "mime/text/strings.h"

namespace orv::mime {
namespace {

constexpr uint32_t kMaxMainValueSize = 78;

// Moves to the next ";" outside quotes, or to the end. Answers what it passed.
Range TakeValue(DataSource& src) {
  const uint32_t begin = src.position();
  bool quoted = false;
  for (int c = src.Look(); c != DataSource::kEnd && (quoted || c != ';'); c = src.Look()) {
    if (c == '"') quoted = !quoted;
    src.Skip(quoted && c == '\\' ? 2 : 1);
  }
  return {begin, src.position()};
}

// With an empty name, finds the main value.
std::optional<Range> FindValue(MimeDataAccess& ctx, std::string_view name) {
  DataSource& src = ctx.src;
  if (skipCharsSrc(&ctx, kWhiteSpace) < 0) return std::nullopt;
  const Range main_value = TakeValue(src);
  if (name.empty()) return main_value;
  while (skipCharsSrc(&ctx, " \t\r\n;") >= 0) {
    const bool begins_with_name = SourceStartsWith(src, name, false);
    const int64_t length = skipToCharsSrc(&ctx, " \t\r\n;=");
    skipSpaceSrc(&ctx);
    if (src.Look() != '=') continue;
    src.Skip(1);
    skipSpaceSrc(&ctx);
    const Range value = TakeValue(src);
    if (begins_with_name && length == static_cast<int64_t>(name.size())) return value;
  }
  return std::nullopt;
}

}  // namespace

int32_t ReadParam(oyl::OylString& value, const MimeData& field, const char* name) {
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, nullptr, &field) != kOk) return kErrFailed;
  const std::optional<Range> range = FindValue(ctx, oyl::ViewOf(name));
  if (const int32_t status = ctx.Status(); status != kOk) return status;
  if (!range) {
    return name == nullptr
               ? Warn(kErrNoField, "mimeGetFieldParam : target param is nothing")
               : Warn(kErrNoField, "mimeGetFieldParam : target param is nothing(%s)", name);
  }
  if (name == nullptr && range->size() > kMaxMainValueSize) {
    return Fail(kMimeApi, kErrFailed, "mimeGetFieldParam : fieldparam length over %d",
                kMaxMainValueSize);
  }
  if (range->size() == 0) LogWarning("mimeGetFieldParam : target data is nothing");

  ctx.src.MoveTo(range->begin);
  const int32_t result = ReadAll(ctx, range->size(), value);
  if (result == kErrNoMemory) LogError(kMimeApi, "mimeGetFieldParam : malloc error");
  if (result == kOk) stripCommentAndQuote(value);
  return result;
}

int32_t ReadFieldParam(oyl::OylString& value, const MimeData& header, const char* field_name,
                       const char* name) {
  MimeData field;
  if (const int32_t result = LocateField(field, header, field_name); result != kOk) return result;
  return field.size == 0 ? kErrNoField : ReadParam(value, field, name);
}

int32_t mimeGetFieldParam(MimeData* out, const MimeData* field, const char* name) {
  if (out == nullptr) return kErrNullDestination;
  if (field == nullptr) return kErrNullSource;
  if (name != nullptr && *name == '\0') {
    return Fail(kMimeApi, kErrInvalid, "mimeGetFieldParam : paramname length 0");
  }
  if (oyl::ViewOf(name).size() > kMaxNameLength) {
    return Fail(kMimeApi, kErrInvalid, "mimeGetFieldParam : paramname length over %d",
                kMaxNameLength);
  }
  if (SamePlace(*out, *field)) {
    return Fail(kMimeApi, kErrFailed, "mimeGetFieldParam : pField == pParam not support");
  }
  out->size = 0;
  oyl::OylString value;
  if (const int32_t result = ReadParam(value, *field, name); result != kOk) return result;
  if (WriteWhole(*out, value) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeGetFieldParam : output buffer overflow");
  }
  return kOk;
}

}  // namespace orv::mime
