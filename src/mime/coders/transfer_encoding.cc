/*
 * Encodes and decodes whole bodies with a coder picked by the source's kind, and maps encoding
 * names to codes and back. mimeCteEncode and mimeCteDecode take the same path: choose a coder,
 * open the data access, then let CodeBody run the coder and finish the output. A kind without a
 * coder travels as a null pointer up to CodeBody, which turns it into kErrUnsupported.
 */
#include "mime/coders/transfer_encoding.h"

#include "mime/access/data_access.h"
#include "mime/coders/base64.h"
#include "mime/coders/quoted_printable.h"
#include "mime/coders/uuencode.h"
#include "mime/log.h"
#include "mime/text/strings.h"

namespace orv::mime {
namespace {

struct EncodingRow {
  std::string_view name;
  const char16_t* send_name;
  MimeTransferEncoding code;
};

// The order matters to FindTransferEncoding, which answers the first match: the prefix "b" finds
// binary, because that row stands before base64, while "ba" finds base64. kEncodingPercent has no
// row, so no name leads to it and its send name is null.
constexpr EncodingRow kEncodings[] = {
    {"7bit", u"7bit", kEncoding7Bit},
    {"8bit", nullptr, kEncoding8Bit},
    {"binary", nullptr, kEncodingBinary},
    {"base64", u"base64", kEncodingBase64},
    {"quoted-printable", u"quoted-printable", kEncodingQuotedPrintable},
    {"uuencode", nullptr, kEncodingUuencode},
};

// Codes all of the context's source.
using BodyCoder = int32_t (*)(MimeDataAccess* ctx);

BodyCoder EncoderFor(uint32_t encoding) {
  switch (encoding) {
    case kEncoding7Bit:
      return [](MimeDataAccess* ctx) { return CopyAll(*ctx, ctx->src.size()); };
    case kEncodingBase64:
      return [](MimeDataAccess* ctx) { return base64Encode(nullptr, ctx, 0); };
    case kEncodingQuotedPrintable:
      return [](MimeDataAccess* ctx) { return mimeQpEncode(nullptr, ctx); };
    default:
      return nullptr;
  }
}

BodyCoder DecoderFor(uint32_t encoding) {
  switch (encoding) {
    case kEncoding7Bit:
    case kEncoding8Bit:
    case kEncodingBinary:
      return
          [](MimeDataAccess* ctx) { return CopyAll(*ctx, ctx->src.size(), kErrOutputIncomplete); };
    case kEncodingBase64:
      return [](MimeDataAccess* ctx) { return base64Decode(nullptr, ctx, 0); };
    case kEncodingQuotedPrintable:
      return [](MimeDataAccess* ctx) { return mimeQpDecode(nullptr, ctx); };
    case kEncodingUuencode:
      // The size is spelled out because mimeUuDecode rejects a count under four, so 0 cannot stand
      // for the whole source here.
      return [](MimeDataAccess* ctx) { return mimeUuDecode(nullptr, ctx, ctx->src.size()); };
    case kEncodingPercent:
      return [](MimeDataAccess* ctx) { return mimePercentDecode(nullptr, ctx); };
    default:
      return nullptr;
  }
}

int32_t CodeBody(MimeDataAccess& ctx, MimeData& dst, const MimeData& src, BodyCoder coder) {
  // Relies on 7bit, 8bit and binary being the codes 0 to 2. Their bodies are copied unchanged and
  // go without the caches that the other kinds start.
  const bool plain_copy = src.kind <= kEncodingBinary;
  if (!plain_copy) StartCaches(ctx);
  return FinishOutput(ctx, dst, coder == nullptr ? kErrUnsupported : coder(&ctx));
}

}  // namespace

int32_t mimeCteEncode(MimeData* dst, const MimeData* src) {
  if (src == nullptr) return kErrNullSource;
  if (dst == nullptr) return kErrNullDestination;
  const BodyCoder coder = EncoderFor(src->kind);
  MimeDataAccess ctx;
  // Without a coder the destination is not passed on, so an unsupported kind does not open it
  // here.
  if (mimeDataAccessOpen(&ctx, coder == nullptr ? nullptr : dst, src) != kOk) return kErrFailed;
  const int32_t result = CodeBody(ctx, *dst, *src, coder);
  return result == kOk ? kOk : Fail(kCte, result, "mimeCteEncode : error (%d)", result);
}

int32_t mimeCteDecode(MimeData* dst, const MimeData* src) {
  if (src == nullptr) return kErrNullSource;
  if (dst == nullptr) return kErrNullDestination;
  const BodyCoder coder = DecoderFor(src->kind);
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, coder == nullptr ? nullptr : dst, src) != kOk) {
    return Fail(kCte, kErrFailed, "mimeCteDecode : data access error");
  }
  const int32_t result = CodeBody(ctx, *dst, *src, coder);
  return result == kOk ? kOk : Warn(result, "mimeCteDecode : error (%d)", result);
}

std::optional<MimeTransferEncoding> FindTransferEncoding(std::string_view name) {
  for (const EncodingRow& row : kEncodings) {
    if (NameBeginsWith(row.name, name)) return row.code;
  }
  return std::nullopt;
}

const char16_t* TransferEncodingSendName(MimeTransferEncoding encoding) {
  for (const EncodingRow& row : kEncodings) {
    if (row.code == encoding) return row.send_name;
  }
  return nullptr;
}

}  // namespace orv::mime
