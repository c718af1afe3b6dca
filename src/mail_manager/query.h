#pragma once

#include <string_view>

#include "mail_manager/codes.h"
#include "mail_manager/sqlite_wrapper.h"
#include "oyl/memory/vector.h"
#include "oyl/text/text_builder.h"

namespace orv::mail_manager {

// A value that enters a query as a "?" and is bound to it: `prefix`, `value` and `suffix` joined.
struct Bound {
  std::string_view value;
  std::string_view prefix = {};
  std::string_view suffix = {};
};

// An SQL text and its parameters, put together side by side so that they cannot get out of step:
//
//   query << "SELECT Size FROM Mail WHERE UID = " << Bound{uid};
//
// A number goes in as it is, in decimal, with no intToString step. A lack of memory shows when the
// query is run.
class Query {
 public:
  template <typename Piece>
  Query& operator<<(const Piece& piece) {
    sql_ << piece;
    return *this;
  }
  Query& operator<<(const Bound& parameter);

  // Answers kSuccess, kQueryFailed or kNoMemory.
  [[nodiscard]] MsgsResult Run(SqliteWrapper& wrapper, Escape escape, Rows& rows) const;

  std::string_view sql() const { return sql_.view(); }
  std::span<const oyl::OylString> binds() const { return binds_; }

 private:
  oyl::TextBuilder sql_;
  oyl::Vector<oyl::OylString> binds_;
  bool binds_complete_ = true;
};

// Gives nothing the first time and its text each time after that.
class Separator {
 public:
  explicit Separator(std::string_view text) : text_(text) {}
  std::string_view Next() { return std::exchange(next_, text_); }

 private:
  const std::string_view text_;
  std::string_view next_;
};

}  // namespace orv::mail_manager
