#include "mime/parts/message_builder.h"

#include <algorithm>
#include <span>

#include "mime/header/field_writer.h"
#include "mime/log.h"
#include "mime/parts/boundary.h"
#include "mime/parts/content_type.h"
#include "mime/parts/part_builder.h"

namespace orv::mime {
namespace {

constexpr char kBoundaryPrefix[] = "-(+'o'+)/-";
// Set in the kind of every text and attachment.
constexpr uint32_t kContentBlockBit = 0x8000;

int32_t CheckWritten(MimeDataAccess& ctx) {
  return ctx.dst.ok() ? kOk : Fail(kMimeApi, ctx.dst.status(), "mimeCreateMessage : write error");
}

int32_t PutReadyPart(MimeDataAccess& ctx, const MimeData& part) {
  int32_t result = mimeDataAccessSetSrc(&ctx, &part);
  if (result == kOk) result = CopyAll(ctx, ctx.src.size());
  if (result == kOk || result == kErrOutputFull) return result;
  return Fail(kMimeApi, kErrFailed, "mimeCreateMessage : copyData error");
}

int32_t PutPart(MimeDataAccess& ctx, MimeData& part) {
  if (part.kind == kBlockReadyPart) return PutReadyPart(ctx, part);
  const int32_t result = mimeCreatePart(&ctx, &part, false);
  if (result == kOk) return kOk;
  return Fail(kMimeApi, FullOrFailed(result), "mimeCreateMessage : create part error");
}

int32_t PutEmptyBody(MimeDataAccess& ctx) {
  int32_t result =
      mimeEncodeHeaderNoTerminate(&ctx, "Content-Type", mimeContentTypeToStr(kTypeTextPlain));
  if (result != kOk) {
    return Fail(kMimeApi, result, "mimeCreateMessage : mimeEncodeHeaderNoTerminate error");
  }
  result = mimeEncodeHeaderParameterNoTerminate(&ctx, " charset", u"US-ASCII");
  if (result != kOk) {
    return Fail(kMimeApi, result, "mimeCreateMessage : mimeEncodeHeaderParameterNoTerminate error");
  }
  ctx.dst.PutAll({kCrLf, kCrLf});
  return CheckWritten(ctx);
}

int32_t PutMultipart(MimeDataAccess& ctx, std::span<MimeData> parts) {
  if (mimeCreateBoundary(kBoundaryPrefix) != kOk) {
    return Fail(kMimeApi, kErrFailed, "mimeCreateMessage : create boundary error");
  }
  const std::string_view boundary = CurrentBoundary();
  int32_t result =
      mimeEncodeHeaderNoTerminate(&ctx, "Content-Type", mimeContentTypeToStr(kTypeMultipartMixed));
  if (result != kOk) return Fail(kMimeApi, result, "mimeCreateMessage : encode header error");
  ctx.dst.PutAll({" boundary=\"", boundary, "\"", kCrLf, kCrLf});
  for (MimeData& part : parts) {
    ctx.dst.PutAll({"--", boundary, kCrLf});
    if (part.kind == kBlockReadyPart || (part.kind & kContentBlockBit) != 0) {
      result = PutPart(ctx, part);
      if (result != kOk) return result;
    }
    ctx.dst.Put(kCrLf);
  }
  ctx.dst.PutAll({"--", boundary, "--", kCrLf});
  return CheckWritten(ctx);
}

// `header` is the source of `ctx`.
int32_t PutMessage(MimeDataAccess& ctx, const MimeData& header, std::span<MimeData> parts) {
  const int64_t header_size = mimeGetDataSize(&header);
  if (header_size < 0) {
    return Fail(kMimeApi, kErrFailed, "mimeCreateMessage : mimeGetDataSize error");
  }
  if (const int32_t result = CopyAll(ctx, header_size); result != kOk) {
    return Fail(kMimeApi, result, "mimeCreateMessage : copy error");
  }
  if (parts.empty()) return PutEmptyBody(ctx);
  const int32_t result = parts.size() == 1 ? PutPart(ctx, parts.front()) : PutMultipart(ctx, parts);
  if (result == kErrOutputFull) LogError(kMimeApi, "mimeCreateMessage : buffer overflow");
  return result;
}

}  // namespace

int32_t mimeCreateHeader(MimeData* out, const char* const* lines, uint32_t count) {
  if (out == nullptr) return kErrNullDestination;
  if (lines == nullptr || std::find(lines, lines + count, nullptr) != lines + count) {
    return kErrInvalid;
  }
  MimeDataAccess ctx;
  if (const int32_t result = OpenForWriting(ctx, *out); result != kOk) {
    return Fail(kMimeApi, result, "mimeCreateHeader : data access error");
  }
  ctx.dst.PutAll({"MIME-Version: 1.0", kCrLf});
  for (const char* line : std::span(lines, count)) ctx.dst.PutAll({line, kCrLf});
  if (const int32_t result = FinishOutput(ctx, *out, ctx.Status()); result != kOk) {
    return Fail(kMimeApi, result, "mimeCreateHeader : write buffer overflow");
  }
  out->kind = kBlockHeader;
  return kOk;
}

int32_t mimeCreateMessage(MimeData* out, const MimeData* header, MimeData* parts, uint32_t count) {
  if (out == nullptr) return kErrNullDestination;
  if (header == nullptr || (parts == nullptr && count != 0)) return kErrNullSource;
  if (header->kind != kBlockHeader) return kErrInvalid;
  MimeDataAccess ctx;
  if (const int32_t result = OpenForWriting(ctx, *out, header); result != kOk) {
    return Fail(kMimeApi, result, "mimeCreateMessage : data access error");
  }
  const int32_t result = FinishOutput(ctx, *out, PutMessage(ctx, *header, {parts, count}));
  if (result == kOk) out->kind = kBlockMessage;
  return result;
}

}  // namespace orv::mime
