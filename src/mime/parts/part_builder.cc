#include "mime/parts/part_builder.h"

#include "mime/coders/base64.h"
#include "mime/coders/quoted_printable.h"
#include "mime/coders/transfer_encoding.h"
#include "mime/header/field_writer.h"
#include "mime/log.h"
#include "mime/parts/content_type.h"
#include "mime/text/charsets.h"
#include "mime/text/conversion.h"
#include "mime/text/outgoing_text.h"

namespace orv::mime {
namespace {

constexpr uint32_t kMaxTextSize = 0x20000;

MimeContentType ContentTypeOf(uint32_t kind) {
  switch (kind) {
    case kBlockText:
      return kTypeTextPlain;
    case kBlockJpeg:
      return kTypeImageJpeg;
    case kBlockGif:
      return kTypeImageGif;
    case kBlockPng:
      return kTypeImagePng;
    case kBlockOtherImage:
    case kBlockOctetStream:
      return kTypeOctetStream;
    default:
      return static_cast<MimeContentType>(kind);
  }
}

int32_t PutField(MimeDataAccess& ctx, const char* name, const char16_t* value) {
  const int32_t result = mimeEncodeHeaderNoTerminate(&ctx, name, value);
  if (result == kOk) return kOk;
  return Fail(kMimeApi, result, "mimeCreatePart : mimeEncodeHeaderNoTerminate error");
}

// The parameter ends its line.
int32_t PutParameter(MimeDataAccess& ctx, const char* name, const char16_t* value) {
  const int32_t result = mimeEncodeHeaderParameterNoTerminate(&ctx, name, value);
  if (result != kOk) {
    return Fail(kMimeApi, result, "mimeCreatePart : mimeEncodeHeaderParameterNoTerminate error");
  }
  ctx.dst.Put(kCrLf);
  return kOk;
}

// Writes the last field of the header, and the empty line.
int32_t EndHeader(MimeDataAccess& ctx, MimeTransferEncoding encoding) {
  const int32_t result =
      PutField(ctx, "Content-Transfer-Encoding", TransferEncodingSendName(encoding));
  if (result != kOk || ctx.dst.PutAll({kCrLf, kCrLf})) return result;
  return ctx.dst.status() == kErrOutputFull
             ? Fail(kMimeApi, kErrOutputFull, "mimeCreatePart : output buffer overflow")
             : Fail(kMimeApi, kErrFailed, "mimeCreatePart : writeData error");
}

int32_t ChooseCharset(MimeCharset& charset, const MimeData& text) {
  if (text.location == MIME_DATA_MEMORY &&
      (text.bytes()[text.size] != 0 || text.bytes()[text.size + 1] != 0)) {
    return Fail(kMimeApi, kErrInvalid, "mimeCreatePart : zero terminate error");
  }
  charset = SendCharset();
  if (charset == kCharsetUtf8 || mimeCheckTypeSrc(&charset, &text, SendCharset()) == kOk) {
    return kOk;
  }
  return Fail(kMimeApi, kErrFailed, "mimeCreatePart : mimeCheckTypeSrc error");
}

// Makes `text` a text with CR LF line ends, which lies in `storage` if it had others.
int32_t NormaliseLineEnds(MimeData& text, oyl::OylString& storage) {
  MimeData rewritten;
  int32_t result = mimeCctLfToCrlf(&rewritten, &text);
  if (result == kOk && rewritten.size > mimeGetDataSize(&text)) {
    LogWarning("mimeCreatePart : detect LF code!");
    if (!storage.Resize(rewritten.size)) {
      return Fail(kMimeApi, kErrNoMemory, "mimeCreatePart : malloc error");
    }
    rewritten = MemoryDestination(storage.data(), storage.size(), kCharsetUcs2);
    result = mimeCctLfToCrlf(&rewritten, &text);
    text = rewritten;
  }
  if (result == kOk) return kOk;
  return Fail(kMimeApi, kErrFailed, "mimeCreatePart : mimeCctUcs2LfToCrlf error (%d)", result);
}

int32_t ConvertText(oyl::OylString& converted, MimeData text, MimeCharset charset) {
  oyl::OylString storage;
  if (const int32_t result = NormaliseLineEnds(text, storage); result != kOk) return result;
  if (ConvertFromUcs2(converted, text, charset) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeCreatePart : character encoding error");
  }
  if (converted.size() <= kMaxTextSize) return kOk;
  return Fail(kMimeApi, kErrFailed, "mimeCreatePart : Text part data size over %d bytes",
              kMaxTextSize);
}

int32_t EncodeSource(MimeDataAccess& ctx, MimeTransferEncoding encoding) {
  if (encoding == kEncodingBase64) return base64EncodeLines(nullptr, &ctx, 0);
  if (encoding == kEncodingQuotedPrintable) return mimeQpEncode(nullptr, &ctx);
  if (encoding == kEncoding7Bit) return CopyAll(ctx, ctx.src.size());
  return Fail(kMimeApi, kErrFailed, "mimeCreatePart : content transfer encoding type invalid");
}

int32_t PutTextBody(MimeDataAccess& ctx, const MimeData& text, MimeCharset charset,
                    MimeTransferEncoding encoding) {
  oyl::OylString converted;
  int32_t result = ConvertText(converted, text, charset);
  if (result != kOk || converted.empty()) return result;
  const MimeData src = MemorySource(converted.view());
  result = mimeDataAccessSetSrc(&ctx, &src);
  if (result == kOk) result = EncodeSource(ctx, encoding);
  mimeDataAccessSetSrc(&ctx, nullptr);
  if (result == kOk) return kOk;
  return Fail(kMimeApi, FullOrFailed(result), "mimeCreatePart : data encoding error");
}

int32_t PutText(MimeDataAccess& ctx, MimeData& part, bool force_base64) {
  const bool has_body = ctx.src.size() != 0;
  MimeCharset charset = kCharsetUsAscii;
  if (has_body) {
    part.charset = kCharsetUcs2;
    if (const int32_t result = ChooseCharset(charset, part); result != kOk) return result;
  }
  const CharsetRow& row = CharsetRowOf(charset);
  const MimeTransferEncoding encoding = force_base64 ? kEncodingBase64 : row.default_encoding;
  int32_t result = PutParameter(ctx, " charset", row.send_name);
  if (result == kOk) result = EndHeader(ctx, encoding);
  return result == kOk && has_body ? PutTextBody(ctx, part, charset, encoding) : result;
}

int32_t PutAttachment(MimeDataAccess& ctx, const MimeData& part) {
  if (part.name == nullptr) {
    return Fail(kMimeApi, kErrInvalid, "mimeCreatePart : attachname == NULL");
  }
  ctx.dst.Put(kCrLf);
  int32_t result = PutParameter(ctx, " name", part.name);
  ctx.dst.PutAll({"Content-Disposition: attachment;", kCrLf});
  if (result == kOk) result = PutParameter(ctx, " filename", part.name);
  if (result == kOk) result = EndHeader(ctx, kEncodingBase64);
  if (result != kOk || ctx.src.size() == 0) return result;

  StartCaches(ctx);
  base64EncodeLines(nullptr, &ctx, 0);
  EndCaches(ctx);
  ctx.dst.Put(kCrLf);
  if (ctx.Status() == kOk) return kOk;
  return ctx.Status() == kErrOutputFull
             ? Fail(kMimeApi, kErrOutputFull, "mimeCreatePart : base64 encoding buffer overflow")
             : Fail(kMimeApi, kErrFailed, "mimeCreatePart : base64 encoding error");
}

}  // namespace

int32_t mimeCreatePart(MimeDataAccess* ctx, MimeData* part, bool force_base64) {
  if (part == nullptr) return kErrNullSource;
  // A file that is missing must not pass for an empty one.
  const int64_t size = mimeGetDataSize(part);
  if (size < 0) return Fail(kMimeApi, kErrFailed, "mimeCreatePart : mimeGetDataSize error");
  if (const int32_t result = mimeDataAccessSetSrc(ctx, size == 0 ? nullptr : part); result != kOk) {
    return Fail(kMimeApi, result, "mimeCreatePart : src error");
  }

  const MimeContentType type = ContentTypeOf(part->kind);
  const char16_t* type_name = mimeContentTypeToStr(type);
  if (type_name == nullptr || type == kTypeTextHtml || IsMultipart(type)) {
    return Fail(kMimeApi, kErrFailed, "mimeCreatePart : content-type invalid");
  }
  if (const int32_t result = PutField(*ctx, "Content-Type", type_name); result != kOk) {
    return result;
  }
  return type == kTypeTextPlain ? PutText(*ctx, *part, force_base64) : PutAttachment(*ctx, *part);
}

}  // namespace orv::mime
