#include "mime/access/piece.h"

#include <algorithm>

namespace orv::mime {

bool SamePlace(const MimeData& a, const MimeData& b) {
  if (a.location != b.location || a.location == MIME_DATA_NONE) return false;
  if (a.location == MIME_DATA_FILE) return oyl::ViewOf(a.path()) == oyl::ViewOf(b.path());
  return a.place == b.place;
}

bool OverwritesSource(const MimeData& dst, const MimeData& src) {
  return IsFileDestination(dst) && SamePlace(dst, src);
}

MimeData PieceOf(const MimeData& whole, Range range) {
  MimeData piece = whole;
  piece.size = range.size();
  const bool nowhere = whole.location == MIME_DATA_FILE && piece.size == 0;
  piece.start = nowhere ? UINT32_MAX : whole.start + range.begin;
  return piece;
}

int32_t DeliverPiece(MimeDataAccess& ctx, MimeData& out, const MimeData& whole, Range range) {
  if (SamePlace(out, whole)) {
    const MimeData piece = PieceOf(whole, range);
    out.start = piece.start;
    out.size = piece.size;
    return kOk;
  }
  if (mimeDataAccessSetDst(&ctx, &out) != kOk) return kErrFailed;
  ctx.src.MoveTo(range.begin);
  return FinishOutput(ctx, out, CopyAll(ctx, range.size()));
}

MimeData RestOf(const MimeData& dst, uint32_t used) {
  MimeData rest = dst;
  rest.size = 0;
  rest.start += used;
  rest.capacity -= std::min(used, rest.capacity);
  return rest;
}

}  // namespace orv::mime
