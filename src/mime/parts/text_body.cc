#include "mime/parts/text_body.h"

#include <algorithm>
#include <cstring>

#include "charset/context.h"
#include "mime/access/piece.h"
#include "mime/coders/base64.h"
#include "mime/coders/transfer_encoding.h"
#include "mime/log.h"
#include "mime/text/conversion.h"

namespace orv::mime {
namespace {

constexpr uint32_t kMaxShortTextSize = 0x20000;
constexpr uint32_t kMaxShortCapacity = 4096;
constexpr uint32_t kSliceSize = 30720;

// A long body, as one slice of decoded bytes after another.
class Slices {
 public:
  explicit Slices(const MimeData& body) : body_(body), source_left_(body.size) {}

  int32_t Open() {
    if (!buffer_.Resize(kSliceSize + kBase64Overshoot)) {
      return Fail(kMimeApi, kErrNoMemory, "decodeTxtPart : malloc error");
    }
    if (mimeDataAccessOpen(&ctx_, nullptr, &body_) != kOk) {
      return Fail(kMimeApi, kErrFailed, "decodeTxtPart : data access error");
    }
    return kOk;
  }

  MimeData slice() const { return MemorySource(buffer_.view().substr(0, held_), body_.charset); }

  // Tops the slice up from the body.
  int32_t Fill() {
    if (source_left_ == 0 || held_ >= kSliceSize) return kOk;
    const MimeData space = RestOf(MemoryDestination(buffer_.data(), buffer_.size()), held_);
    mimeDataAccessSetDst(&ctx_, &space);
    uint32_t count = kSliceSize - held_;
    if (body_.kind == kEncodingBase64) {
      if (base64DecodeForLongpart(&count, &source_left_, &ctx_) != kOk) {
        return Fail(kMimeApi, kErrPartDecoding, "decodeTxtPart : decode error");
      }
    } else {
      count = std::min(count, source_left_);
      if (copyData(&ctx_, count) != count) {
        return Fail(kMimeApi, kErrPartDecoding, "decodeTxtPart : data copy error");
      }
      source_left_ -= count;
    }
    held_ += count;
    return kOk;
  }

  // What is not consumed, a character cut by the slice's end, begins the next slice.
  void Consume(uint32_t count) {
    held_ -= count;
    std::memmove(buffer_.data(), buffer_.data() + count, held_);
  }

 private:
  const MimeData& body_;
  uint32_t source_left_;
  MimeDataAccess ctx_;
  oyl::OylString buffer_;
  uint32_t held_ = 0;
};

int32_t decodeTxtPart(MimeData& out, const MimeData& body, MimeContentType type) {
  if (!IsText(type)) {
    return Fail(kMimeApi, kErrUnusablePart, "decodeTxtPart : Content-type != text/plane");
  }
  if (body.kind != kEncodingBase64 && body.kind != kEncoding7Bit) {
    return Fail(kMimeApi, kErrFailed, "decodeTxtPart : enc_type error");
  }
  Slices slices(body);
  if (const int32_t result = slices.Open(); result != kOk) return result;
  charset::UcsContext stream;
  charset::UcsContextInit(&stream);
  charset::UcsContextSetFlag2(&stream);
  out.charset = kCharsetUcs2;
  out.size = 0;
  while (true) {
    if (const int32_t result = slices.Fill(); result != kOk) return result;
    const MimeData slice = slices.slice();
    if (slice.size == 0) return kOk;
    MimeData rest = RestOf(out, out.size);
    uint32_t consumed = 0;
    const int32_t result = mimeCctEncode(&consumed, &rest, &slice, &stream);
    out.size += rest.size;
    if (result == kErrOutputIncomplete || result == kErrFailed) return result;
    if (result != kOk && (result != kErrUnconvertible || consumed == 0)) {
      return Fail(kMimeApi, kErrPartDecoding, "decodeTxtPart : character code convert error");
    }
    // A 0 byte ends a long text just as it ends a short one.
    if (result == kOk && consumed < slice.size) return kOk;
    slices.Consume(consumed);
  }
}

int32_t DecodeShortText(MimeData& out, const MimeData& body, uint32_t decoded_size) {
  oyl::OylString bytes;
  if (!bytes.Resize(decoded_size)) {
    return Fail(kMimeApi, kErrNoMemory, "mimeDecodePart : malloc error");
  }
  MimeData decoded = MemoryDestination(bytes.data(), bytes.size());
  if (!bytes.empty() && mimeCteDecode(&decoded, &body) != kOk) {
    return Fail(kMimeApi, kErrPartDecoding, "mimeDecodePart : decode error");
  }
  const int32_t result = ConvertToUcs2(out, bytes, body.charset);
  if (result == kOk && out.location == MIME_DATA_NONE) out.size += sizeof(char16_t);
  if (result == kOk || result == kErrOutputIncomplete || result == kErrFailed) return result;
  return Fail(kMimeApi, kErrPartDecoding, "mimeDecodePart : character encode error");
}

}  // namespace

int32_t DecodeTextBody(MimeData& out, const MimeData& body, MimeContentType type) {
  MimeData measured;
  if (mimeCteDecode(&measured, &body) != kOk) {
    return Fail(kMimeApi, kErrPartDecoding, "mimeDecodePart : decode size error");
  }
  const bool in_slices = measured.size > kMaxShortTextSize && out.capacity > kMaxShortCapacity &&
                         out.location != MIME_DATA_NONE;
  if (!in_slices) return DecodeShortText(out, body, measured.size);
  LogWarning("mimeDecodePart : LONG TEXT PART!!");
  return decodeTxtPart(out, body, type);
}

}  // namespace orv::mime
