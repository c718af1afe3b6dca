#include "mail_manager/query.h"

#include "mail_manager/diagnostics.h"

namespace orv::mail_manager {

Query& Query::operator<<(const Bound& parameter) {
  oyl::TextBuilder text;
  text << parameter.prefix << parameter.value << parameter.suffix;
  oyl::OylString bind;
  binds_complete_ = binds_complete_ && text.Finish(bind) && binds_.PushBack(std::move(bind));
  return *this << '?';
}

MsgsResult Query::Run(SqliteWrapper& wrapper, Escape escape, Rows& rows) const {
  if (!sql_.ok() || !binds_complete_) return MsgsResult::kNoMemory;
  tracePrint("%.*s", static_cast<int>(sql().size()), sql().data());
  if (wrapper.executeQuery(sql(), binds(), escape, rows)) return MsgsResult::kSuccess;
  ORV_MSGS_ERROR("executeQuery() failed.");
  return MsgsResult::kQueryFailed;
}

}  // namespace orv::mail_manager
