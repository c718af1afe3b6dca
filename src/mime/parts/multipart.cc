#include "mime/parts/multipart.h"

#include <array>
#include <optional>

#include "mime/header/fields.h"
#include "mime/header/file_name.h"
#include "mime/header/header_cache.h"
#include "mime/log.h"
#include "mime/parts/delimiter_walk.h"
#include "mime/parts/part_decoder.h"
#include "oyl/text/ascii.h"

namespace orv::mime {
namespace {

// kOk, unless the header could not be examined.
int32_t isAttachmentPart(bool& attachment, const MimeData& header) {
  constexpr std::string_view kAttachment = "attachment";
  attachment = false;
  std::array<char, kAttachment.size()> buffer;
  MimeData front = MemoryDestination(buffer.data(), buffer.size());
  int32_t result = mimeGetField(&front, &header, "Content-Disposition", kFirstField);
  if (result == kErrNoField) return kOk;
  if (result != kOk && result != kErrOutputIncomplete) return kErrFailed;
  if (!oyl::EqualsIgnoringCase(front.view(), kAttachment)) return kOk;

  MimeContentType type = {};
  result = mimeGetContentType(&type, &header, false);
  attachment = result == kOk && type != kTypeTextHtml && !IsMultipart(type);
  return result == kErrNoMemory ? kErrFailed : kOk;
}

int32_t BadArguments() {
  return Fail(kMimeApi, kErrInvalid, "mimeGetNumOfPartsAndGetAttachFile : Input parameter error");
}

int32_t BadBoundary() {
  return Fail(kMimeApi, kErrFailed, "mimeGetNumOfPartsAndGetAttachFile : boundary invalid");
}

// Counts the parts and attachments of a message, up to the attachment that is wanted, if any.
class PartSurvey {
 public:
  explicit PartSurvey(std::optional<uint32_t> wanted) : wanted_(wanted) {}

  // The counts hold after kOk and kErrNoClosingDelimiter.
  int32_t Run(const MimeData& msg) {
    MimeContentType type = {};
    int32_t result = cache_.cacheHeader(msg);
    if (result == kOk) result = mimeGetContentType(&type, &cache_.header(), false);
    if (result != kOk && result != kErrNoContentType) {
      return Fail(kMimeApi, kErrFailed, "mimeGetNumOfPartsAndGetAttachFile : Content-Type invalid");
    }
    result = IsMultipart(type) ? WalkParts(msg) : CountWhole(msg);
    cache_.freeHeaderCache();
    return result;
  }

  uint32_t parts() const { return parts_; }
  uint32_t attachments() const { return attachments_; }
  const std::optional<MimeData>& found() const { return found_; }

 private:
  // The header of `part` is in the cache.
  int32_t Count(const MimeData& part) {
    bool attachment = false;
    if (isAttachmentPart(attachment, cache_.header()) != kOk) return kErrFailed;
    ++parts_;
    if (attachment && attachments_++ == wanted_) found_ = part;
    return kOk;
  }

  int32_t CountWhole(const MimeData& msg) {
    if (wanted_.value_or(0) != 0) return BadArguments();
    if (Count(msg) != kOk) return kErrFailed;
    if (!wanted_ || found_) return kOk;
    return Fail(kMimeApi, kErrFailed,
                "mimeGetNumOfPartsAndGetAttachFile : nothing attachment file");
  }

  int32_t WalkParts(const MimeData& msg) {
    DelimiterWalk walk;
    if (walk.ReadBoundary(msg) != kOk) return BadBoundary();
    if (walk.Open(msg) != kOk) {
      return Fail(kMimeApi, kErrFailed, "mimeGetNumOfPartsAndGetAttachFile : data access error");
    }
    const std::optional<Delimiter> first = walk.Next();
    if (!first) return BadBoundary();
    const int32_t result = CountFrom(*first, walk, msg);
    if (walk.failed() || result == kErrFailed) return kErrFailed;
    if (parts_ != 0) return result;
    return Fail(kMimeApi, kErrFailed, "mimeGetNumOfPartsAndGetAttachFile : part_num == 0");
  }

  int32_t CountFrom(Delimiter last, DelimiterWalk& walk, const MimeData& msg) {
    while (!found_ && last.kind != Delimiter::kCloses) {
      if (last.kind == Delimiter::kCutShort) {
        return Fail(kMimeApi, kErrNoClosingDelimiter,
                    "mimeGetNumOfPartsAndGetAttachFile : read error");
      }
      if (parts_ == kMaxParts) break;
      const std::optional<Delimiter> next = walk.Next();
      if (!next) {
        return Warn(kErrNoClosingDelimiter,
                    "mimeGetNumOfPartsAndGetAttachFile : searchBolSrc no separator");
      }
      const MimeData part = PieceOf(msg, PartBetween(last, *next));
      if (cache_.cacheHeader(part) != kOk || Count(part) != kOk) {
        return Fail(kMimeApi, kErrFailed,
                    "mimeGetNumOfPartsAndGetAttachFile : part[%d] header invalid", parts_);
      }
      last = *next;
    }
    return kOk;
  }

  const std::optional<uint32_t> wanted_;
  HeaderCache cache_;
  uint32_t parts_ = 0;
  uint32_t attachments_ = 0;
  std::optional<MimeData> found_;
};

int32_t DeliverAttachment(const MimeData& part, MimeData& out, bool as_name) {
  if (as_name && mimeGetFileName(&out, &part) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeGetNumOfPartsAndGetAttachFile : mimeGetFileName error");
  }
  if (!as_name && mimeDecodePart(&out, &part) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeGetNumOfPartsAndGetAttachFile : mimeDecodePart error");
  }
  MimeContentType type = {};
  if (mimeGetContentTypeOfPart(&type, &part) != kOk) {
    return Fail(kMimeApi, kErrUnusablePart,
                "mimeGetNumOfPartsAndGetAttachFile : Content-Type error");
  }
  out.kind = type;
  return kOk;
}

// The range of part `n`. Empty when there is no such part.
std::optional<Range> FindPart(DelimiterWalk& walk, uint32_t n) {
  std::optional<Delimiter> opening;
  for (uint32_t index = 0; index <= n; ++index) {
    opening = walk.Next();
    if (!opening || opening->kind != Delimiter::kOpensPart) return std::nullopt;
  }
  const std::optional<Delimiter> next = walk.Next();
  return next ? PartBetween(*opening, *next) : Range{opening->end, walk.ctx().src.size()};
}

}  // namespace

int32_t mimeGetPart(MimeData* out, const MimeData* msg, uint32_t n) {
  if (out == nullptr) return kErrNullDestination;
  if (msg == nullptr) return kErrNullSource;
  if (n > kMaxParts) {
    return Fail(kMimeApi, kErrInvalid, "mimeGetPart : input part number over %d", kMaxParts);
  }
  DelimiterWalk walk;
  int32_t result = walk.ReadBoundary(*msg);
  if (result == kErrNoField) return kErrNoPart;
  if (result != kOk) return Fail(kMimeApi, kErrFailed, "mimeGetPart : get boundary error");
  const bool opened = walk.Open(*msg) == kOk;
  const std::optional<Range> part = FindPart(walk, n);
  if (!opened || walk.failed()) {
    return Fail(kMimeApi, kErrFailed, "mimeGetPart : data access error");
  }
  if (!part) return kErrNoPart;
  result = DeliverPiece(walk.ctx(), *out, *msg, *part);
  return result == kOk ? kOk : Fail(kMimeApi, result, "mimeGetPart : data copy error");
}

int32_t mimeGetNumOfPartsAndGetAttachFile(uint32_t* parts, uint32_t* attachments,
                                          const MimeData* msg, MimeData* data, MimeData* name,
                                          uint32_t n) {
  if (msg == nullptr) return kErrNullSource;
  const bool counting = parts != nullptr || attachments != nullptr;
  if (!counting && (data == nullptr) == (name == nullptr)) return BadArguments();

  PartSurvey survey(counting ? std::nullopt : std::optional(n));
  const int32_t result = survey.Run(*msg);
  if (result != kOk && result != kErrNoClosingDelimiter) return result;
  if (counting) {
    if (parts != nullptr) *parts = survey.parts();
    if (attachments != nullptr) *attachments = survey.attachments();
    return result;
  }
  if (!survey.found()) {
    return Fail(kMimeApi, kErrFailed, "mimeGetNumOfPartsAndGetAttachFile : attachfile nothing (%d)",
                n);
  }
  return DeliverAttachment(*survey.found(), name != nullptr ? *name : *data, name != nullptr);
}

int32_t mimeGetNumOfParts(uint32_t* parts, uint32_t* attachments, const MimeData* msg) {
  if (parts == nullptr && attachments == nullptr) return kErrNullOutput;
  return mimeGetNumOfPartsAndGetAttachFile(parts, attachments, msg, nullptr, nullptr, 0);
}

int32_t mimeGetAttachFileName(MimeData* name, const MimeData* msg, uint32_t n) {
  if (name == nullptr) return kErrNullDestination;
  return mimeGetNumOfPartsAndGetAttachFile(nullptr, nullptr, msg, nullptr, name, n);
}

int32_t mimeGetAttachFile(MimeData* data, const MimeData* msg, uint32_t n) {
  if (data == nullptr) return kErrNullDestination;
  return mimeGetNumOfPartsAndGetAttachFile(nullptr, nullptr, msg, data, nullptr, n);
}

}  // namespace orv::mime
