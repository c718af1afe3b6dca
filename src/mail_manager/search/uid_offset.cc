#include "mail_manager/search/uid_offset.h"

#include "mail_manager/diagnostics.h"
#include "mail_manager/query.h"
#include "mail_manager/search/search_condition.h"
#include "mail_manager/search/select_statement.h"
#include "mail_manager/search/where_clause.h"
#include "oyl/text/ascii.h"

namespace orv::mail_manager {
namespace {

// The messages of a listing, and the one among them whose position is wanted.
class Listing {
 public:
  Listing(std::string_view account, const ComparisonGroups& groups, std::string_view uid)
      : account_(account), groups_(groups), uid_(uid) {}

  // Selects `column` of the wanted message.
  void AppendLookup(std::string_view column, Query& query) {
    query << "select " << column << " from Mail";
    AppendWhere(/*where_already=*/false, query);
    query << (account_.empty() && groups_.empty() ? " WHERE " : " AND ") << "UID=" << Bound{uid_};
  }

  // Counts the messages that sort before the wanted one, and those that tie with it and are older.
  void AppendPosition(const SortKey& sort, Query& query) {
    const std::string_view column = sort.column.view();
    query << "select count(UID)+(select count(UID) from Mail where " << column << "=(";
    AppendLookup(column, query);
    query << ") AND ROWID <(";
    AppendLookup("ROWID", query);
    query << ')';
    AppendWhere(/*where_already=*/true, query);
    query << ") from Mail where " << column
          << (sort.order == SortOrder::kAscending ? " < (" : " > (");
    AppendLookup(column, query);
    query << ')';
    AppendWhere(/*where_already=*/true, query);
    query << " order by " << column << ' ' << getSortOrder(sort.order) << ",ROWID ASC";
  }

  // What createWhere() made of the conditions, which is the same each time.
  MsgsResult where_result() const { return where_result_; }

 private:
  void AppendWhere(bool where_already, Query& query) {
    const WhereStyle style = {.dialect = Dialect::kCommon, .where_already = where_already};
    where_result_ = createWhere(style, account_, groups_, query);
  }

  const std::string_view account_;
  const ComparisonGroups& groups_;
  const std::string_view uid_;
  MsgsResult where_result_ = MsgsResult::kSuccess;
};

bool IsComplete(const guoInfo& info) {
  if (info.sort.column.empty()) {
    ORV_MSGS_ERROR("guoInfo->sort.column is empty.");
    return false;
  }
  if (info.sort.order != SortOrder::kAscending && info.sort.order != SortOrder::kDescending) {
    ORV_MSGS_ERROR("guoInfo->sort.order is %d.", static_cast<int>(info.sort.order));
    return false;
  }
  if (info.uid.empty()) ORV_MSGS_ERROR("guoInfo->uid is empty.");
  return !info.uid.empty();
}

}  // namespace

MsgsResult FindUidOffset(MsgsSession& session, const guoInfo& info, int32_t& position) {
  if (!IsComplete(info)) return MsgsResult::kInvalidArgument;
  const MsgsFunction kind = session.KindOf(info.function);
  if (!MayRead(kind)) return MsgsResult::kNotSignedIn;
  ComparisonGroups groups;
  if (!AddGroups(info.conditions, groups) || !AddDefaultFolder(session.FolderId(kind), groups)) {
    return MsgsResult::kNoMemory;
  }
  Listing listing(kind == MsgsFunction::kVunMail ? "" : info.account.view(), groups,
                  info.uid.view());

  Query count;
  listing.AppendPosition(info.sort, count);
  if (listing.where_result() != MsgsResult::kSuccess) {
    ORV_MSGS_ERROR("createWhere() failed. (%d)", static_cast<int>(listing.where_result()));
    return MsgsResult::kError;
  }
  Rows rows;
  MsgsResult result = count.Run(session.wrapper(), Escape::kNone, rows);
  if (result != MsgsResult::kSuccess) return result;
  position = oyl::LeadingNumber(rows.text);
  if (position != 0) return MsgsResult::kSuccess;

  // Nothing comes before the first message, nor before one that is not there.
  Query lookup;
  listing.AppendLookup("ROWID", lookup);
  result = lookup.Run(session.wrapper(), Escape::kNone, rows);
  if (result != MsgsResult::kSuccess || rows.count > 0) return result;
  ORV_MSGS_ERROR("uid='%s' is not found.", info.uid.c_str());
  return MsgsResult::kNotFound;
}

}  // namespace orv::mail_manager
