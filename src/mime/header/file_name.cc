#include "mime/header/file_name.h"

#include <array>
#include <cstdio>

#include "mime/access/piece.h"
#include "mime/access/search.h"
#include "mime/coders/transfer_encoding.h"
#include "mime/header/encoded_words.h"
#include "mime/header/header_cache.h"
#include "mime/header/parameters.h"
#include "mime/log.h"
#include "mime/text/charsets.h"
#include "mime/text/conversion.h"

namespace orv::mime {
namespace {

constexpr uint32_t kMaxExtendedDataSize = 765;
constexpr int kMaxSegments = 999;
constexpr char kDisposition[] = "Content-Disposition";

// Reads `charset'language'` from the front of an extended value. kErrNoField when it has none.
int32_t TakeCharset(MimeDataAccess& ctx, MimeCharset& charset) {
  uint32_t name_size = 0;
  if (searchSrc(&name_size, &ctx, "'") != kOk) return ctx.src.Checked(kErrNoField);
  if (name_size > kMaxCharsetNameSize) {
    return Fail(kMimeApi, kErrFailed, "mimeDecodeRfc2231 : invalid data");
  }
  std::array<char, kMaxCharsetNameSize + 1> name = {};
  if (readData(&ctx, name.data(), name_size) != name_size ||
      getCharacterEncodingCodeStr(&charset, name.data()) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeDecodeRfc2231 : character encode type invalid");
  }
  ctx.src.Skip(1);
  if (skipToCharsSrc(&ctx, "'") < 0) {
    return Fail(kMimeApi, kErrFailed, "mimeDecodeRfc2231 : invalid data");
  }
  ctx.src.Skip(1);
  return kOk;
}

int32_t DecodeExtendedData(MimeData& out, MimeData data, MimeCharset charset) {
  if (data.size > kMaxExtendedDataSize) {
    return Fail(kMimeApi, kErrInvalid, "mimeDecodeRfc2231 : encoded data length over %d",
                kMaxExtendedDataSize);
  }
  std::array<char, kMaxExtendedDataSize> bytes;
  MimeData decoded = MemoryDestination(bytes.data(), bytes.size());
  data.kind = kEncodingPercent;
  // Like every other empty source, a value without data cannot be decoded.
  if (data.size == 0 || mimeCteDecode(&decoded, &data) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeDecodeRfc2231 : ext-octet decode error");
  }
  if (ConvertToUcs2(out, decoded.view(), charset) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeDecodeRfc2231 : mimeCctEncode error");
  }
  return kOk;
}

// What mimeGetFileName() answers for a parameter that is there but cannot be read.
int32_t ParamFailure(int32_t result) {
  return result == kErrNoMemory
             ? Fail(kMimeApi, kErrNoMemory, "mimeGetFileName : malloc error")
             : Fail(kMimeApi, kErrFailed, "mimeGetFileName : mimeGetFieldParam error");
}

// Puts a name together from the segments of RFC 2231.
class SegmentedName {
 public:
  explicit SegmentedName(MimeData& out) : out_(out) {
    out_.size = 0;
    out_.charset = kCharsetUcs2;
  }

  int32_t AddPlain(std::string_view segment) {
    if (const int32_t result = Flush(); result != kOk) return result;
    MimeData rest = RestOf(out_, out_.size);
    if (ConvertToUcs2(rest, segment, kCharsetUsAscii) != kOk) {
      return Fail(kMimeApi, kErrFailed, "mimeGetFileName : mimeCctEncode error");
    }
    out_.size += rest.size;
    return kOk;
  }

  // A character may be split between extended segments, so neighbours are decoded together.
  int32_t AddExtended(std::string_view segment) {
    return extended_.Append(segment) ? kOk : ParamFailure(kErrNoMemory);
  }

  int32_t Flush() {
    if (extended_.empty()) return kOk;
    const MimeData value = MemorySource(extended_.view());
    MimeData rest = RestOf(out_, out_.size);
    if (mimeDecodeRfc2231(&charset_, &rest, &value) != kOk) {
      return Fail(kMimeApi, kErrFailed, "mimeGetFileName : mimeDecodeRfc2231 error");
    }
    out_.size += rest.size;
    extended_.Clear();
    return kOk;
  }

 private:
  MimeData& out_;
  MimeCharset charset_ = kCharsetUsAscii;
  oyl::OylString extended_;
};

// Each of these decodes the name whose first, or only, parameter has the value `first`.
using NameDecoder = int32_t (*)(MimeData& out, const MimeData& header, const MimeData& first);

int32_t DecodeWords(MimeData& out, const MimeData& /*header*/, const MimeData& first) {
  if (mimeDecodeHeader(&out, &first) == kOk) return kOk;
  return Fail(kMimeApi, kErrFailed, "mimeGetFileName : filename decode error");
}

int32_t DecodeExtended(MimeData& out, const MimeData& /*header*/, const MimeData& first) {
  SegmentedName name(out);
  const int32_t result = name.AddExtended(first.view());
  return result == kOk ? name.Flush() : result;
}

int32_t ReadSegment(oyl::OylString& value, const MimeData& header, int index, bool extended) {
  std::array<char, sizeof "filename*-2147483648*"> name;
  std::snprintf(name.data(), name.size(), extended ? "filename*%d*" : "filename*%d", index);
  return ReadFieldParam(value, header, kDisposition, name.data());
}

int32_t DecodeSegments(MimeData& out, const MimeData& header, const MimeData& /*first*/) {
  SegmentedName name(out);
  for (int index = 0; index < kMaxSegments; ++index) {
    oyl::OylString value;
    int32_t result = ReadSegment(value, header, index, false);
    const bool extended = result == kErrNoField;
    if (extended) result = ReadSegment(value, header, index, true);
    if (result == kErrNoField) break;
    if (result != kOk) return ParamFailure(result);
    result = extended ? name.AddExtended(value) : name.AddPlain(value);
    if (result != kOk) return result;
  }
  return name.Flush();
}

struct NameSource {
  const char* field;
  const char* parameter;
  NameDecoder decode;
};

// In order of preference.
constexpr NameSource kNameSources[] = {
    {kDisposition, "filename", DecodeWords},      {kDisposition, "filename*", DecodeExtended},
    {kDisposition, "filename*0", DecodeSegments}, {kDisposition, "filename*0*", DecodeSegments},
    {"Content-Type", "name", DecodeWords},
};

}  // namespace

int32_t mimeGetFileName(MimeData* out, const MimeData* part) {
  if (out == nullptr) return kErrNullDestination;
  if (part == nullptr) return kErrNullSource;
  if (SamePlace(*out, *part)) return kErrFailed;
  HeaderCache cache;
  if (cache.cacheHeader(*part) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeGetFileName : get header error");
  }
  for (const NameSource& source : kNameSources) {
    oyl::OylString value;
    const int32_t result = ReadFieldParam(value, cache.header(), source.field, source.parameter);
    if (result != kOk && result != kErrNoField) return ParamFailure(result);
    if (!value.empty()) return source.decode(*out, cache.header(), MemorySource(value.view()));
  }
  return Fail(kMimeApi, kErrNoField, "mimeGetFileName : filename param is nothing ");
}

int32_t mimeDecodeRfc2231(MimeCharset* charset, MimeData* out, const MimeData* in) {
  if (out == nullptr) {
    return Fail(kMimeApi, kErrNullDestination, "mimeDecodeRfc2231 : output == NULL");
  }
  if (in == nullptr) return Fail(kMimeApi, kErrNullSource, "mimeDecodeRfc2231 : input == NULL");
  if (SamePlace(*out, *in)) return kErrFailed;
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, nullptr, in) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeDecodeRfc2231 : data access error");
  }
  MimeCharset unreported = kCharsetNone;
  MimeCharset& code = charset != nullptr ? *charset : unreported;
  const int32_t result = TakeCharset(ctx, code);
  if (result == kErrNoMemory) LogError(kMimeApi, "mimeDecodeRfc2231 : malloc error");
  if (result != kOk && result != kErrNoField) return result;
  if (result == kErrNoField && charset == nullptr) {
    return Fail(kMimeApi, kErrFailed, "mimeDecodeRfc2231 : pCec == NULL");
  }
  return DecodeExtendedData(*out, PieceOf(*in, {ctx.src.position(), ctx.src.size()}), code);
}

}  // namespace orv::mime
