#include "mime/header/field_writer.h"

#include <algorithm>
#include <array>

#include "mime/access/data_access.h"
#include "mime/coders/transfer_encoding.h"
#include "mime/log.h"
#include "mime/text/charsets.h"
#include "mime/text/conversion.h"
#include "mime/text/outgoing_text.h"
#include "mime/text/strings.h"

namespace orv::mime {
namespace {

constexpr int64_t kLastWordColumn = 72;
constexpr uint32_t kWordFrameSize = 7;  // "=?", "?B?" and "?=".
constexpr uint32_t kMaxWordBytes = 512;
constexpr uint32_t kMaxCharactersPerByte = 4;  // In quoted-printable, with its soft breaks.

void mimeWriteAsciiStr(DataSink& dst, std::u16string_view text) {
  for (const char16_t unit : text) dst.Put(static_cast<char>(unit));
}

void mimeWriteQuotedStr(DataSink& dst, std::u16string_view text) {
  for (const char16_t unit : text) {
    if (unit == u'"' || unit == u'\\') dst.Put('\\');
    dst.Put(static_cast<char>(unit));
  }
}

// Writes a text piece by piece, and folds between the pieces.
class ValueWriter {
 public:
  ValueWriter(DataSink& dst, std::u16string_view text, uint32_t column)
      : dst_(dst), text_(text), column_(column) {}

  uint32_t column() const { return column_; }

  int32_t WritePlain(bool quoted) {
    while (BeginPiece()) {
      const std::u16string_view piece = TakePiece(text_.find(u' ', kLineWidth - column_));
      (quoted ? mimeWriteQuotedStr : mimeWriteAsciiStr)(dst_, piece);
      column_ += piece.size();
    }
    if (!dst_.ok()) LogError(kMimeApi, "mimeEncodeParam : mimeWriteAsciiStr error");
    return dst_.status();
  }

  int32_t WriteWords(MimeCharset charset) {
    const uint32_t overhead = oyl::ViewOf(CharsetRowOf(charset).name).size() + kWordFrameSize;
    while (BeginPiece()) {
      const int64_t units = UnitsThatFit(kLastWordColumn - column_ - overhead);
      if (units > 0) {
        const uint32_t before = dst_.written();
        const int32_t result = WriteWord(TakePiece(units), charset);
        if (result != kOk) return result;
        column_ += dst_.written() - before;
      }
      if (!text_.empty()) column_ = kLineWidth;
    }
    return dst_.status();
  }

 private:
  // False when nothing more is to be written.
  bool BeginPiece() {
    if (text_.empty() || !dst_.ok()) return false;
    if (column_ >= kLineWidth) column_ = PutFold(dst_);
    return true;
  }

  std::u16string_view TakePiece(size_t units) {
    const std::u16string_view piece = text_.substr(0, units);
    text_.remove_prefix(piece.size());
    return piece;
  }

  // An estimate: it reckons with two bytes a unit, and four characters for three bytes.
  int64_t UnitsThatFit(int64_t room) const {
    const auto units = static_cast<int64_t>(text_.size());
    return room >= (units * 8 + 8) / 3 ? units : (room / 2 * 3 - 6) / 4;
  }

  int32_t WriteWord(std::u16string_view piece, MimeCharset charset) {
    oyl::OylString bytes;
    const int32_t result = ConvertFromUcs2(bytes, MemorySource(piece), charset);
    if (result == kErrNoMemory) return Fail(kMimeApi, result, "mimeEncodeParam : malloc error");
    if (result != kOk) {
      return Fail(kMimeApi, kErrFailed, "mimeEncodeParam : character encode error");
    }
    if (bytes.size() > kMaxWordBytes) {
      return Fail(kMimeApi, kErrFailed, "mimeEncodeParam : encode header size over %d bytes",
                  kMaxWordBytes);
    }

    const CharsetRow& row = CharsetRowOf(charset);
    const bool q_form = row.default_encoding == kEncodingQuotedPrintable;
    MimeData src = MemorySource(bytes.view());
    src.kind = q_form ? kEncodingQuotedPrintable : kEncodingBase64;
    std::array<char, kMaxWordBytes * kMaxCharactersPerByte> buffer;
    MimeData encoded = MemoryDestination(buffer.data(), buffer.size());
    if (!bytes.empty() && mimeCteEncode(&encoded, &src) != kOk) {
      return Fail(kMimeApi, kErrFailed, "mimeEncodeParam : data encode error");
    }
    dst_.PutAll({"=?", row.name, q_form ? "?Q?" : "?B?", encoded.view(), "?="});
    return kOk;
  }

  DataSink& dst_;
  std::u16string_view text_;
  uint32_t column_;
};

// Writes the name and `separator`, or without a name a space. Answers the column reached.
uint32_t PutName(DataSink& dst, const char* name, std::string_view separator) {
  const uint32_t before = dst.written();
  dst.PutAll({oyl::ViewOf(name), name == nullptr ? " " : separator});
  return dst.written() - before;
}

}  // namespace

uint32_t PutFold(DataSink& dst) {
  dst.Put("\r\n\t");
  return 1;
}

int32_t mimeEncodeParam(MimeDataAccess* ctx, uint32_t* column, const char16_t* text,
                        uint32_t start_column, bool quoted) {
  if (column != nullptr) *column = start_column;
  if (text == nullptr || *text == 0) return kOk;
  // A text too long to be measured comes out as an empty source, and is refused as one.
  const std::u16string_view value(text, mimeWcslen(text));
  const MimeData src = MemorySource(value);
  MimeCharset charset = kCharsetNone;
  if (mimeCheckTypeSrc(&charset, &src, SendCharset()) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeEncodeParam : mimeCheckTypeSrc error");
  }
  const bool safe = quoted ? getCharRun(value) == value.size() : !HasLineBreak(value);
  ValueWriter writer(ctx->dst, value, start_column);
  const int32_t result =
      charset == kCharsetUsAscii && safe ? writer.WritePlain(quoted) : writer.WriteWords(charset);
  if (column != nullptr) *column = writer.column();
  return result;
}

int32_t mimeEncodeHeaderNoTerminate(MimeDataAccess* ctx, const char* name, const char16_t* value) {
  if (HasLineBreak(oyl::ViewOf(name))) return kErrInvalid;
  const uint32_t column = PutName(ctx->dst, name, ": ");
  if (!ctx->dst.ok()) {
    return Fail(kMimeApi, ctx->dst.status(), "mimeEncodeHeaderNoTerminate : write buffer overflow");
  }
  const int32_t result = mimeEncodeParam(ctx, nullptr, value, column, false);
  if (result == kOk) return kOk;
  return Fail(kMimeApi, FullOrFailed(result),
              "mimeEncodeHeaderNoTerminate : mimeEncodeParam error");
}

int32_t mimeEncodeHeaderParameterNoTerminate(MimeDataAccess* ctx, const char* name,
                                             const char16_t* value) {
  if (HasLineBreak(oyl::ViewOf(name))) return kErrInvalid;
  const uint32_t column = PutName(ctx->dst, name, "=\"");
  if (const int32_t result = mimeEncodeParam(ctx, nullptr, value, column, true); result != kOk) {
    return Fail(kMimeApi, FullOrFailed(result),
                "mimeEncodeHeaderParameterNoTerminate : mimeEncodeParam error");
  }
  if (ctx->dst.Put('"')) return kOk;
  return Fail(kMimeApi, ctx->dst.status(),
              "mimeEncodeHeaderParameterNoTerminate : write buffer overflow");
}

int32_t mimeEncodeHeader(MimeData* out, const char* name, const char16_t* value) {
  if (out == nullptr) return kErrNullDestination;
  if (name == nullptr || HasLineBreak(oyl::ViewOf(name))) return kErrInvalid;
  MimeDataAccess ctx;
  if (const int32_t result = OpenForWriting(ctx, *out); result != kOk) {
    return Fail(kMimeApi, result, "mimeEncodeHeader : data access error");
  }
  StartCaches(ctx);
  const int32_t result = FinishOutput(ctx, *out, mimeEncodeHeaderNoTerminate(&ctx, name, value));
  return result == kOk ? kOk : Fail(kMimeApi, result, "mimeEncodeHeader : encode error");
}

}  // namespace orv::mime
