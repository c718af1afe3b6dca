#include "mime/parts/delimiter_walk.h"

#include "mime/access/search.h"

namespace orv::mime {

int32_t DelimiterWalk::ReadBoundary(const MimeData& msg) {
  return mimeGetMessageBoundary(delimiter_.data(), &header_size_, &msg);
}

int32_t DelimiterWalk::Open(const MimeData& msg) {
  const int32_t result = mimeDataAccessOpen(&ctx_, nullptr, &msg);
  ctx_.src.MoveTo(header_size_);
  return result;
}

std::optional<Delimiter> DelimiterWalk::Next() {
  DataSource& src = ctx_.src;
  const std::string_view delimiter = delimiter_.data();
  uint32_t begin = 0;
  if (searchBolSrc(&begin, &ctx_, delimiter) != kOk) return std::nullopt;
  src.MoveTo(begin + delimiter.size());
  const int first = src.Take();
  const int second = src.Take();
  const Delimiter::Kind kind = second == DataSource::kEnd      ? Delimiter::kCutShort
                               : first == '-' && second == '-' ? Delimiter::kCloses
                                                               : Delimiter::kOpensPart;
  return Delimiter{kind, begin, src.position()};
}

}  // namespace orv::mime
