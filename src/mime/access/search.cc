#include "mime/access/search.h"

#include "mime/log.h"
#include "oyl/text/ascii.h"

namespace orv::mime {
namespace {

constexpr size_t kMaxSearchLength = 0x8000;

// Moves to the first byte that `find` picks out of a block. False, at the end, when there is none.
template <typename Find>
bool MoveToFirst(DataSource& src, Find find) {
  for (std::string_view block = src.Peek(); !block.empty(); block = src.Peek()) {
    const size_t index = find(block);
    src.Skip(std::min(index, block.size()));
    if (index != std::string_view::npos) return true;
  }
  return false;
}

bool MoveToText(DataSource& src, std::string_view text) {
  while (MoveToFirst(src, [&](std::string_view block) { return block.find(text.front()); })) {
    if (SourceStartsWith(src, text)) return true;
    src.Skip(1);
  }
  return false;
}

bool MoveToNextLine(DataSource& src) {
  if (!MoveToText(src, kCrLf)) return false;
  src.Skip(kCrLf.size());
  return true;
}

// Stores where `move` leads, and goes back.
template <typename Move>
int32_t Search(uint32_t* pos, DataSource& src, std::string_view text, Move move) {
  if (text.empty() || text.size() > kMaxSearchLength) return kErrFailed;
  const uint32_t start = src.position();
  const bool found = move();
  if (found) *pos = src.position();
  src.MoveTo(start);
  return src.Checked(found ? kOk : kErrFailed);
}

template <typename Find>
int64_t CountSkipped(DataSource& src, Find find) {
  const uint32_t start = src.position();
  return MoveToFirst(src, find) ? int64_t{src.position() - start} : kErrFailed;
}

}  // namespace

bool SourceStartsWith(DataSource& src, std::string_view text, bool exact) {
  const uint32_t start = src.position();
  bool same = text.size() <= src.left();
  while (same && !text.empty()) {
    const std::string_view wanted = text.substr(0, kCacheSize);
    const std::string_view there = src.Peek(wanted.size()).substr(0, wanted.size());
    same = exact ? there == wanted : oyl::EqualsIgnoringCase(there, wanted);
    src.Skip(wanted.size());
    text.remove_prefix(wanted.size());
  }
  src.MoveTo(start);
  return same;
}

int32_t searchBolSrcO(uint32_t* pos, MimeDataAccess* ctx, std::string_view s, bool exact) {
  DataSource& src = ctx->src;
  const int32_t result = Search(pos, src, s, [&] {
    while (!SourceStartsWith(src, s, exact)) {
      if (!MoveToNextLine(src)) return false;
    }
    return true;
  });
  if (result == kErrNoMemory) LogError(kDataIo, "searchBolSrcO : malloc error");
  if (src.Checked(kOk) == kErrFailed) {
    LogError(kDataIo,
             src.seek_failed() ? "searchBolSrcO : seek error" : "searchBolSrcO : read error");
  }
  return result;
}

int32_t searchBolSrc(uint32_t* pos, MimeDataAccess* ctx, std::string_view s) {
  return searchBolSrcO(pos, ctx, s, true);
}

int32_t searchBolSrcNoCase(uint32_t* pos, MimeDataAccess* ctx, std::string_view s) {
  return searchBolSrcO(pos, ctx, s, false);
}

int32_t searchSrc(uint32_t* pos, MimeDataAccess* ctx, std::string_view s) {
  const int32_t result = Search(pos, ctx->src, s, [&] { return MoveToText(ctx->src, s); });
  if (ctx->src.seek_failed()) LogError(kDataIo, "searchSrc : seek error");
  return result;
}

int32_t seekNextLineSrc(MimeDataAccess* ctx) {
  uint32_t line_end = 0;
  const int32_t result = searchSrc(&line_end, ctx, kCrLf);
  if (result == kOk) ctx->src.MoveTo(line_end + kCrLf.size());
  if (result == kErrNoMemory) LogError(kDataIo, "seekNextLineSrc : malloc error");
  if (ctx->src.seek_failed()) LogError(kDataIo, "seekNextLineSrc : seek error");
  return result;
}

int64_t skipSpaceSrc(MimeDataAccess* ctx) { return skipCharsSrc(ctx, kBlanks); }

int64_t skipCharsSrc(MimeDataAccess* ctx, std::string_view set) {
  return CountSkipped(ctx->src,
                      [&](std::string_view block) { return block.find_first_not_of(set); });
}

int64_t skipToCharsSrc(MimeDataAccess* ctx, std::string_view set) {
  if (set.empty()) return kErrFailed;
  return CountSkipped(ctx->src, [&](std::string_view block) { return block.find_first_of(set); });
}

}  // namespace orv::mime
