#include "mime/header/fields.h"

#include <array>

#include "mime/access/piece.h"
#include "mime/access/search.h"
#include "mime/coders/transfer_encoding.h"
#include "mime/log.h"
#include "mime/text/strings.h"

namespace orv::mime {
namespace {

constexpr uint32_t kMaxOccurrences = 256;
constexpr uint32_t kMaxEncodingFieldSize = 16;

// The size of the header with its empty line. kErrInvalid without such a line.
int32_t FindHeaderEnd(MimeDataAccess& ctx, uint32_t& end) {
  if (searchBolSrc(&end, &ctx, kCrLf) != kOk) {
    return ctx.src.Checked(kOk) == kOk ? kErrInvalid : kErrFailed;
  }
  end += kCrLf.size();
  return kOk;
}

// Finds the values of one field, one after the other.
class FieldFinder {
 public:
  FieldFinder(MimeDataAccess& ctx, std::string_view name) : ctx_(ctx), name_(name) {
    key_[name.copy(key_.data(), kMaxNameLength)] = ':';
  }

  // kErrNoField when there is no further one.
  int32_t Next(Range& value) {
    DataSource& src = ctx_.src;
    src.MoveTo(resume_);
    const std::string_view key(key_.data(), name_.size() + 1);
    uint32_t line = 0;
    if (searchBolSrcNoCase(&line, &ctx_, key) != kOk) return src.Checked(kErrNoField);
    src.MoveTo(line + key.size());
    if (skipSpaceSrc(&ctx_) < 0) return Warn(kErrFailed, "mimeGetField : %s is empty", name_);
    value.begin = src.position();
    value.end = resume_ = EndOfValue();
    return src.Checked(kOk);
  }

 private:
  uint32_t EndOfValue() {
    while (seekNextLineSrc(&ctx_) == kOk) {
      if (!IsBlank(ctx_.src.Look())) return ctx_.src.position() - kCrLf.size();
    }
    return ctx_.src.size();
  }

  MimeDataAccess& ctx_;
  const std::string_view name_;
  std::array<char, kMaxNameLength + 1> key_;
  uint32_t resume_ = 0;
};

// Copies `value`, which is the first, and the values after it.
int32_t JoinValues(MimeDataAccess& ctx, MimeData& out, FieldFinder& finder, Range value) {
  if (mimeDataAccessSetDst(&ctx, &out) != kOk) return kErrFailed;
  int32_t result = kOk;
  for (uint32_t count = 1; result == kOk; ++count) {
    ctx.src.MoveTo(value.begin);
    result = CopyAll(ctx, value.size());
    if (result != kOk || count == kMaxOccurrences) break;
    result = finder.Next(value);
    if (result == kOk) ctx.dst.Put(',');
  }
  return FinishOutput(ctx, out, result == kErrNoField ? kOk : result);
}

}  // namespace

int32_t mimeGetBodyOffset(uint32_t* offset, const MimeData* msg) {
  if (msg == nullptr) return kErrNullSource;
  if (offset == nullptr) return kErrNullOutput;
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, nullptr, msg) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeGetBodyOffset : data access error");
  }
  const int32_t result = FindHeaderEnd(ctx, *offset);
  return result == kOk ? kOk : Fail(kMimeApi, result, "mimeGetBodyOffset : search error");
}

int32_t mimeGetHeader(MimeData* out, const MimeData* msg) {
  if (out == nullptr) return kErrNullDestination;
  if (msg == nullptr) return kErrNullSource;
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, nullptr, msg) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeGetHeader : data access error");
  }
  Range header;
  if (const int32_t result = FindHeaderEnd(ctx, header.end); result != kOk) {
    return Fail(kMimeApi, result, "mimeGetHeader : no header");
  }
  const int32_t result = DeliverPiece(ctx, *out, *msg, header);
  return result == kErrFailed ? Fail(kMimeApi, result, "mimeGetHeader : copyData error") : result;
}

int32_t mimeGetField(MimeData* out, const MimeData* hdr, const char* name, FieldScope all) {
  if (all != kFirstField && all != kAllFields) return kErrInvalid;
  if (hdr == nullptr) return kErrNullSource;
  if (out == nullptr) return kErrNullDestination;
  if (const int32_t length = mimeStrlen(name); length <= 0 || length > kMaxNameLength) {
    return Fail(kMimeApi, kErrInvalid, "mimeGetField : field name invalid");
  }
  if (all == kAllFields && SamePlace(*out, *hdr)) return kErrInvalid;

  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, nullptr, hdr) != kOk) return kErrFailed;
  FieldFinder finder(ctx, name);
  Range value;
  int32_t result = finder.Next(value);
  if (result == kErrNoField) LogWarning("mimeGetField : %s is nothing", name);
  if (result != kOk) return result;
  result = all == kAllFields ? JoinValues(ctx, *out, finder, value)
                             : DeliverPiece(ctx, *out, *hdr, value);
  if (result != kErrOutputFull) return result;
  return Warn(kErrOutputIncomplete, "mimeGetField : write data incomplete");
}

int32_t mimeGetHeaderField(MimeData* out, const MimeData* msg, const char* name, FieldScope all) {
  if (msg == nullptr) return kErrNullSource;
  MimeData header;
  const int32_t result = LocateHeader(header, *msg);
  if (result != kOk && result != kErrInvalid) return result;
  return mimeGetField(out, result == kOk ? &header : msg, name, all);
}

int32_t LocateHeader(MimeData& header, const MimeData& msg) {
  header = msg;
  return mimeGetHeader(&header, &msg);
}

int32_t LocateField(MimeData& value, const MimeData& header, const char* name) {
  value = header;
  return mimeGetField(&value, &header, name, kFirstField);
}

int32_t mimeGetContentTransferEncoding(MimeTransferEncoding* code, const MimeData* data) {
  if (code == nullptr) return kErrNullOutput;
  if (data == nullptr) return kErrNullSource;
  MimeData header;
  if (LocateHeader(header, *data) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeGetContentTransferEncoding : get header error");
  }
  std::array<char, kMaxEncodingFieldSize> buffer;
  MimeData field = MemoryDestination(buffer.data(), buffer.size());
  const int32_t result = mimeGetField(&field, &header, "Content-Transfer-Encoding", kFirstField);
  if (result == kErrNoField) {
    *code = kEncoding7Bit;
    return Warn(kOk, "mimeGetContentTransferEncoding : Content-Transfer-Encoding is nothing");
  }
  if (result == kErrOutputIncomplete) {
    LogError(kMimeApi,
             "mimeGetContentTransferEncoding : Content-Transfer-Encoding field size over %d byte",
             kMaxEncodingFieldSize);
  }
  if (result != kOk) return kErrFailed;

  const auto encoding = FindTransferEncoding(field.view().substr(0, field.view().find(';')));
  if (!encoding) {
    return Fail(kMimeApi, kErrUnusablePart,
                "mimeGetContentTransferEncoding : Content-Transfer-Encoding invalid");
  }
  *code = *encoding;
  return kOk;
}

}  // namespace orv::mime
