// Records for a stretch of another record's data.
#pragma once

#include <cstdint>

#include "mime/access/data_access.h"
#include "mime/mime_data.h"

namespace orv::mime {

// Offsets from a record's start.
struct Range {
  uint32_t size() const { return end - begin; }

  uint32_t begin = 0;
  uint32_t end = 0;
};

// Whether both name the same buffer or path, which puts an output into reference mode.
bool SamePlace(const MimeData& a, const MimeData& b);

// Whether writing `dst` would overwrite the file that `src` is read from.
bool OverwritesSource(const MimeData& dst, const MimeData& src);

// Describes `range` of `whole` in place. An empty piece of a file starts beyond every file's end,
// since its size of 0 would otherwise stand for all that follows it.
MimeData PieceOf(const MimeData& whole, Range range);

// Gives `out` a range of `whole`, which is the source of `ctx`, by reference or as a copy. Answers
// kOk, kErrFailed or kErrOutputFull.
int32_t DeliverPiece(MimeDataAccess& ctx, MimeData& out, const MimeData& whole, Range range);

// The destination for what is to follow the first `used` bytes of `dst`.
MimeData RestOf(const MimeData& dst, uint32_t used);

}  // namespace orv::mime
