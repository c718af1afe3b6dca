#include "mime/text/modified_utf7.h"

#include <algorithm>
#include <array>

#include "charset/charset.h"
#include "mime/access/search.h"
#include "mime/coders/base64.h"
#include "mime/log.h"
#include "mime/text/strings.h"
#include "oyl/memory/vector.h"

namespace orv::mime {
namespace {

constexpr uint32_t kMaxRunSize = 512;
using Units = std::array<char16_t, kMaxRunSize / sizeof(char16_t) + 1>;

charset::UcsContext BigEndianContext() {
  charset::UcsContext context;
  charset::UcsContextInit(&context);
  charset::UcsContextSetMode(&context, charset::kOrderBigEndian, charset::kOrderBigEndian);
  charset::UcsContextSetOption(&context, 0);
  return context;
}

// Runs `code` over a context from `src` to `dst`. The outcome counts the source in bytes.
template <typename Code>
ConversionOutcome RunOver(const MimeData& dst, const MimeData& src, Code code) {
  if (src.size == 0) return {};
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, &dst, &src) != kOk) {
    return {Fail(kCct, kErrOutputIncomplete, "data access error")};
  }
  const int32_t result = code(ctx);
  return {ctx.dst.ok() ? result : kErrOutputIncomplete, ctx.src.position(), ctx.dst.written()};
}

// The bytes at the front of big-endian `text` that are no printable ASCII characters.
uint32_t RunSize(std::string_view text) {
  uint32_t size = 0;
  while (size < text.size() && (text[size] != 0 || !IsPrintable(text[size + 1]))) size += 2;
  return size;
}

int32_t EncodeUnits(MimeDataAccess& ctx) {
  for (std::string_view text = ctx.src.Peek(); !text.empty(); text = ctx.src.Peek()) {
    if (const uint32_t run = RunSize(text); run > 0) {
      ctx.dst.Put('&');
      if (mbase64Encode(nullptr, &ctx, run) != kOk) {
        LogError(kCct, "mbase64Encode error");
        return Warn(kErrFailed, "Modified UTF-7 encode error");
      }
      ctx.dst.Put('-');
    } else {
      ctx.dst.Put(text[1] == '&' ? "&-" : text.substr(1, 1));
      ctx.src.Skip(sizeof(char16_t));
    }
  }
  return ctx.src.left() == 0 ? kOk : Fail(kCct, kErrFailed, "read error");
}

int32_t DecodeRun(DataSink& dst, std::string_view run) {
  const MimeData encoded = MemorySource(run);
  uint32_t size = 0;
  if (const int32_t result = mbase64DecodedSize(&size, &encoded, encoded.size); result != kOk) {
    return Warn(result, "mimeCctEncode : Modified UTF-7 decode error");
  }
  if (size > kMaxRunSize) {
    return Warn(kErrFailed, "mimeCctEncode : Modified UTF-7 Decoded size over %d", kMaxRunSize);
  }

  Units big_endian = {};
  const MimeData decoded = MemoryDestination(big_endian.data(), kMaxRunSize);
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, &decoded, &encoded) != kOk ||
      mbase64Decode(nullptr, &ctx, encoded.size) != kOk) {
    return Fail(kCct, kErrFailed, "mbase64 decode error");
  }

  Units text;
  uint32_t length = 0;
  charset::UcsContext context = BigEndianContext();
  const int32_t error = charset::orvCesUtf16StrToUcs2Str(&context, big_endian.data(), 0, nullptr,
                                                         text.data(), text.size(), &length);
  if (error != 0) return Warn(error, "orvCesUtf16StrToUcs2Str() error : ret 0x%08x", error);
  dst.PutUcs2({text.data(), length});
  return kOk;
}

int32_t DecodeBytes(MimeDataAccess& ctx) {
  for (int byte = ctx.src.Take(); byte != DataSource::kEnd; byte = ctx.src.Take()) {
    if (byte != '&') {
      ctx.dst.PutUcs2(static_cast<char16_t>(byte));
      continue;
    }
    uint32_t end = 0;
    if (searchSrc(&end, &ctx, "-") != kOk) {
      return Warn(kErrFailed, "mimeCctEncode : Modified UTF-7 format error");
    }
    const std::string_view run = ctx.src.Peek().substr(0, end - ctx.src.position());
    if (run.empty()) {
      ctx.dst.PutUcs2(u'&');
    } else if (const int32_t result = DecodeRun(ctx.dst, run); result != kOk) {
      return result;
    }
    ctx.src.MoveTo(end + 1);
  }
  return kOk;
}

}  // namespace

ConversionOutcome EncodeModifiedUtf7(const MimeData& dst, std::string_view ucs2) {
  if (ucs2.size() > kMaxRunSize) {
    return {Warn(kErrFailed, "Modified UTF-7 String len over UCS2_TO_MODIFIED_UTF7_STR_MAX.")};
  }
  Units text = {};
  ucs2.copy(reinterpret_cast<char*>(text.data()), ucs2.size() - ucs2.size() % sizeof(char16_t));
  uint32_t length = 0;
  charset::UcsContext context = BigEndianContext();
  int32_t error = charset::orvCesUcs2StrGetUtf16Len(&context, text.data(), 0, nullptr, &length);
  if (error != 0) return {Warn(error, "orvCesUcs2StrGetUtf16Len() error : ret 0x%08x", error)};
  oyl::Vector<char16_t> big_endian;
  if (!big_endian.Resize(length + 1)) return {Warn(kErrNoMemory, "malloc error")};
  error = charset::orvCesUcs2StrToUtf16Str(&context, text.data(), 0, nullptr, big_endian.data(),
                                           big_endian.size(), &length);
  if (error != 0) return {Warn(error, "orvCesUcs2StrToUtf16Str() error : ret 0x%08x", error)};

  ConversionOutcome outcome =
      RunOver(dst, MemorySource(std::u16string_view(big_endian.data(), length)), EncodeUnits);
  outcome.consumed /= sizeof(char16_t);
  return outcome;
}

ConversionOutcome DecodeModifiedUtf7(const MimeData& dst, std::string_view text) {
  ConversionOutcome outcome = RunOver(dst, MemorySource(text), DecodeBytes);
  if (outcome.state < 0) LogError(kCct, "modifiedUTF-7 -> UCS-2 encode incomplete");
  outcome.size -= outcome.size % sizeof(char16_t);
  if (dst.location == MIME_DATA_MEMORY && dst.capacity - outcome.size >= sizeof(char16_t)) {
    std::fill_n(dst.bytes() + outcome.size, sizeof(char16_t), '\0');
  }
  return outcome;
}

}  // namespace orv::mime
