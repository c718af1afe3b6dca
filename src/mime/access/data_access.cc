#include "mime/access/data_access.h"

#include <algorithm>

#include "mime/access/piece.h"
#include "mime/log.h"

namespace orv::mime {

int32_t mimeDataAccessOpen(MimeDataAccess* ctx, const MimeData* dst, const MimeData* src) {
  if (dst != nullptr && src != nullptr && OverwritesSource(*dst, *src)) return kErrFailed;
  if (const int32_t result = ctx->dst.writeInit(dst); result != kOk) return result;
  const int32_t result = ctx->src.readInit(src);
  if (result != kOk) ctx->dst.Abandon();
  ctx->dst.RestartCount();
  return result;
}

int32_t mimeDataAccessExit(MimeDataAccess* ctx) {
  if (ctx == nullptr) return Fail(kDataIo, kErrInvalid, "mimeDataAccessExit : info == null");
  ctx->src.Close();
  return ctx->dst.Close();
}

int32_t mimeDataAccessSetSrc(MimeDataAccess* ctx, const MimeData* src) {
  return ctx == nullptr ? kErrInvalid : ctx->src.readInit(src);
}

int32_t mimeDataAccessSetDst(MimeDataAccess* ctx, const MimeData* dst) {
  return ctx == nullptr ? kErrInvalid : ctx->dst.writeInit(dst);
}

int32_t OpenForWriting(MimeDataAccess& ctx, const MimeData& dst, const MimeData* src) {
  const int32_t result = mimeDataAccessOpen(&ctx, &dst, src);
  if (result == kOk) return kOk;
  return result == kErrNoBuffer && dst.place != nullptr ? kErrOutputFull : kErrFailed;
}

int32_t FinishOutput(MimeDataAccess& ctx, MimeData& out, int32_t result) {
  getWrittenSize(&out.size, &ctx);
  const int32_t closed = mimeDataAccessExit(&ctx);
  return result == kOk ? closed : result;
}

int32_t WriteWhole(MimeData& out, std::string_view bytes) {
  MimeDataAccess ctx;
  if (mimeDataAccessOpen(&ctx, &out, nullptr) != kOk) return kErrFailed;
  ctx.dst.Put(bytes);
  return FinishOutput(ctx, out, ctx.Status());
}

void StartCaches(MimeDataAccess& ctx) {
  mimeStartReadCache(&ctx);
  mimeStartWriteCache(&ctx);
}

void EndCaches(MimeDataAccess& ctx) {
  mimeEndReadCache(&ctx);
  mimeEndWriteCache(&ctx);
}

int64_t copyData(MimeDataAccess* ctx, uint32_t n) {
  if (n == 0) return 0;
  DataSource& src = ctx->src;
  if (src.cached() || ctx->dst.cached()) {
    LogWarning("copyData : cache enable!");
    EndCaches(*ctx);
  }
  if (src.location() == MIME_DATA_NONE) {
    return Fail(kDataIo, kErrFailed, "copyData : sec_loc == MIME_DATA_NONE");
  }
  n = std::min(n, src.left());
  if (ctx->dst.location() == MIME_DATA_NONE) {
    src.Skip(n);
    return writeData(ctx, nullptr, n);
  }
  uint32_t copied = 0;
  while (copied < n) {
    const std::string_view block = src.Peek().substr(0, n - copied);
    if (src.Checked(kOk) == kErrNoMemory) LogError(kDataIo, "copyData : malloc error");
    const int64_t taken = writeData(ctx, block.data(), block.size());
    if (block.empty() || taken < 0) return kErrFailed;
    src.Skip(taken);
    copied += taken;
    if (!ctx->dst.ok()) break;
  }
  return copied;
}

int32_t CopyAll(MimeDataAccess& ctx, uint32_t n, int32_t when_full) {
  return copyData(&ctx, n) < 0 ? kErrFailed : ctx.Status(when_full);
}

int32_t ReadAll(MimeDataAccess& ctx, uint32_t n, oyl::OylString& bytes) {
  if (!bytes.Resize(n)) return kErrNoMemory;
  return readData(&ctx, bytes.data(), n) == n ? kOk : kErrFailed;
}

}  // namespace orv::mime
