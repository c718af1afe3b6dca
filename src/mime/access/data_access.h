// The context through which an operation reads one record and writes another, alike in memory, in
// files and when only measuring. It belongs to one thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "mime/access/data_sink.h"
#include "mime/access/data_source.h"
#include "mime/mime_data.h"
#include "oyl/text/oyl_string.h"

namespace orv::mime {

inline constexpr std::string_view kCrLf = "\r\n";

// Its destructor closes the files, but only mimeDataAccessExit() tells whether the output arrived.
struct MimeDataAccess {
  // kOk, or the first of: the source's failure, kErrFailed for the destination's, and `when_full`.
  int32_t Status(int32_t when_full = kErrOutputFull) const {
    return src.Checked(dst.status() == kErrOutputFull ? when_full : dst.status());
  }

  DataSink dst;
  DataSource src;
};

// A null `dst` only counts and a null `src` has no data. One file cannot be both.
int32_t mimeDataAccessOpen(MimeDataAccess* ctx, const MimeData* dst, const MimeData* src);
int32_t mimeDataAccessExit(MimeDataAccess* ctx);

// Close one side, its cache included, and open it anew.
int32_t mimeDataAccessSetSrc(MimeDataAccess* ctx, const MimeData* src);
int32_t mimeDataAccessSetDst(MimeDataAccess* ctx, const MimeData* dst);

// mimeDataAccessOpen() for those who write headers and messages, to whom a buffer without room is
// full. kOk, kErrOutputFull or kErrFailed.
int32_t OpenForWriting(MimeDataAccess& ctx, const MimeData& dst, const MimeData* src = nullptr);

// What such a writer answers when one of its steps has failed with `result`.
constexpr int32_t FullOrFailed(int32_t result) {
  return result == kErrOutputFull ? kErrOutputFull : kErrFailed;
}

// Ends an operation that wrote `out`: stores its size and closes the context. Answers `result`,
// unless that is kOk and the output did not arrive.
int32_t FinishOutput(MimeDataAccess& ctx, MimeData& out, int32_t result);

// Writes all of `bytes` to `out`, and answers as Status() does.
int32_t WriteWhole(MimeData& out, std::string_view bytes);

inline int64_t readData(MimeDataAccess* ctx, void* buffer, uint32_t n) {
  return ctx->src.Read(buffer, n);
}
inline int64_t writeData(MimeDataAccess* ctx, const void* bytes, uint32_t n) {
  return ctx->dst.Write(bytes, n);
}
inline int64_t seekSrc(MimeDataAccess* ctx, int64_t offset, SeekOrigin origin) {
  return ctx->src.Seek(offset, origin);
}
inline int64_t seekDst(MimeDataAccess* ctx, int64_t offset, SeekOrigin origin) {
  return ctx->dst.Seek(offset, origin);
}
inline int32_t getWrittenSize(uint32_t* out, const MimeDataAccess* ctx) {
  *out = ctx->dst.written();
  return kOk;
}

// Each answers kErrFailed for a side that is no file, or whose cache already is as asked.
inline int32_t mimeStartReadCache(MimeDataAccess* ctx) { return ctx->src.StartCache(); }
inline int32_t mimeEndReadCache(MimeDataAccess* ctx) { return ctx->src.EndCache(); }
inline int32_t mimeStartWriteCache(MimeDataAccess* ctx) { return ctx->dst.StartCache(); }
inline int32_t mimeEndWriteCache(MimeDataAccess* ctx) { return ctx->dst.EndCache(); }

// Both caches, as far as the sides are files and there is memory. A failed flush shows in Status().
void StartCaches(MimeDataAccess& ctx);
void EndCaches(MimeDataAccess& ctx);

// Copies up to `n` bytes from the source's position, with the caches ended. Answers the bytes
// copied, or kErrFailed.
int64_t copyData(MimeDataAccess* ctx, uint32_t n);

// copyData(), answering kOk, kErrFailed or `when_full`.
int32_t CopyAll(MimeDataAccess& ctx, uint32_t n, int32_t when_full = kErrOutputFull);

// Reads the next `n` bytes into `bytes`. kOk, kErrNoMemory or kErrFailed.
int32_t ReadAll(MimeDataAccess& ctx, uint32_t n, oyl::OylString& bytes);

}  // namespace orv::mime
