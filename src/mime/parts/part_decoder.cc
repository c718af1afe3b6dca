#include "mime/parts/part_decoder.h"

#include "mime/access/piece.h"
#include "mime/coders/transfer_encoding.h"
#include "mime/header/fields.h"
#include "mime/header/header_cache.h"
#include "mime/header/parameters.h"
#include "mime/log.h"
#include "mime/parts/content_type.h"
#include "mime/parts/text_body.h"
#include "mime/text/charsets.h"

namespace orv::mime {
namespace {

// A part's body, with its transfer encoding in `kind` and, for a text, its charset if that is
// known.
struct Body {
  MimeData data;
  MimeContentType type = {};
  bool names_charset = false;
};

int32_t ReadCharset(Body& body, const MimeData& header) {
  oyl::OylString name;
  const int32_t result = ReadFieldParam(name, header, "Content-Type", "charset");
  if (result != kOk && result != kErrNoField) return result;
  body.names_charset = !name.empty();
  if (body.names_charset) getCharacterEncodingCodeStr(&body.data.charset, name.c_str());
  return kOk;
}

int32_t FindBody(Body& body, const MimeData& part) {
  HeaderCache cache;
  const int64_t size = mimeGetDataSize(&part);
  if (size < 0 || cache.cacheHeader(part) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeDecodePart : cache error");
  }
  const MimeData& header = cache.header();
  MimeTransferEncoding encoding = {};
  if (mimeGetContentTransferEncoding(&encoding, &header) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeDecodePart : Content-Transfer-Encoding error");
  }
  const int32_t typed = mimeGetContentType(&body.type, &header, false);
  if (typed != kOk && typed != kErrNoContentType) {
    return Fail(kMimeApi, kErrUnusablePart, "mimeDecodePart : Content-Type error");
  }
  if (IsMultipart(body.type)) {
    return Fail(kMimeApi, kErrUnusablePart, "mimeDecodePart : Content-type == multipart");
  }
  if (header.size > size) {
    return Fail(kMimeApi, kErrInvalid, "mimeDecodePart : mimeGetBodyOffset error");
  }

  body.data = PieceOf(part, {header.size, static_cast<uint32_t>(size)});
  body.data.kind = encoding;
  body.data.charset = kCharsetNone;
  if (body.data.size == 0 || !IsText(body.type)) return kOk;
  if (typed != kOk) return Fail(kMimeApi, kErrFailed, "mimeDecodePart : header field error");
  return ReadCharset(body, header);
}

int32_t DecodeEmpty(MimeData& out) {
  MimeDataAccess ctx;
  const int32_t result = mimeDataAccessOpen(&ctx, &out, nullptr);
  if (result != kOk && result != kErrNoBuffer) {
    return Fail(kMimeApi, kErrFailed, "mimeDecodePart : data access error");
  }
  return FinishOutput(ctx, out, kOk);
}

int32_t DecodeText(MimeData& out, Body& body) {
  if (!body.names_charset) {
    LogWarning("mimeDecodePart : no charset");
    body.data.charset = kCharsetUtf8;
  }
  if (body.data.charset == kCharsetNone) {
    return Fail(kMimeApi, kErrUnusablePart, "mimeDecodePart : charset error");
  }
  return DecodeTextBody(out, body.data, body.type);
}

int32_t DecodeBytes(MimeData& out, const Body& body) {
  if (body.data.charset != kCharsetNone) out.charset = body.data.charset;
  return mimeCteDecode(&out, &body.data);
}

int32_t DecodePart(MimeData* out, const MimeData* part, bool html_as_text) {
  if (out == nullptr) return kErrNullDestination;
  if (part == nullptr) return kErrNullSource;
  if (OverwritesSource(*out, *part)) return kErrFailed;
  Body body;
  if (const int32_t result = FindBody(body, *part); result != kOk) return result;
  if (body.data.size == 0) return DecodeEmpty(*out);

  const bool as_text = html_as_text ? IsText(body.type) : body.type == kTypeTextPlain;
  const int32_t result = as_text ? DecodeText(*out, body) : DecodeBytes(*out, body);
  if (result != kErrOutputIncomplete) return result;
  return Warn(as_text ? kErrOutputIncomplete : kErrOutputFull,
              "mimeDecodePart : MIME_OUTPUT_DATA_INCOMPLETE");
}

}  // namespace

int32_t mimeDecodePart(MimeData* out, const MimeData* part) { return DecodePart(out, part, false); }

int32_t mimeDecodePartAsText(MimeData* out, const MimeData* part) {
  return DecodePart(out, part, true);
}

}  // namespace orv::mime
