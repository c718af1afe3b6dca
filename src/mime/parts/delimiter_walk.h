#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "mime/access/piece.h"
#include "mime/parts/content_type.h"

namespace orv::mime {

// One delimiter line of a multipart body.
struct Delimiter {
  enum Kind { kOpensPart, kCloses, kCutShort };

  Kind kind;
  uint32_t begin;
  uint32_t end;  // Where the part that it opens begins.
};

// The CR LF before a delimiter belongs to it. Between adjacent ones lies an empty part.
inline Range PartBetween(const Delimiter& opening, const Delimiter& next) {
  return {opening.end, std::max<uint32_t>(opening.end, next.begin - kCrLf.size())};
}

// Goes through the delimiters of a multipart body, reading it once.
class DelimiterWalk {
 public:
  // Answers as mimeGetMessageBoundary() does.
  int32_t ReadBoundary(const MimeData& msg);
  // Goes to the beginning of the body of the same `msg`.
  int32_t Open(const MimeData& msg);

  // Empty when there is no further one, and when the walk has failed().
  std::optional<Delimiter> Next();
  bool failed() const { return ctx_.Status() != kOk; }

  // Its source is the message.
  MimeDataAccess& ctx() { return ctx_; }

 private:
  std::array<char, kDelimiterSize> delimiter_ = {};
  uint32_t header_size_ = 0;
  MimeDataAccess ctx_;
};

}  // namespace orv::mime
