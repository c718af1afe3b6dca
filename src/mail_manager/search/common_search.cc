#include "mail_manager/search/common_search.h"

#include <algorithm>
#include <optional>

#include "mail_manager/query.h"
#include "mail_manager/search/select_statement.h"
#include "mail_manager/search/uid_offset.h"
#include "mail_manager/search/where_clause.h"

namespace orv::mail_manager {
namespace {

constexpr Aggregate kGroupAggregates[] = {
    {kNotSeenCount, "ifnull((COUNT(um.Seen)-SUM(um.Seen)),0)"},
    {"MESSAGES_COUNT", "COUNT(um.ROWID)"},
    {kSeenCount, "ifnull(SUM(um.Seen),0)"},
};

// A stretch of the undeleted messages, newest arrival first.
struct Window {
  int64_t offset = 0;
  int64_t limit = 0;
};

// The place in that order from which a window reaches out.
struct Anchor {
  int32_t before = 0;   // The messages that come before it.
  bool listed = false;  // Whether it is one of the messages itself.
};

// The folder among whose messages a window lies. Empty stands for all folders.
std::string_view FolderOfWindow(const SelectRecord& record) {
  return record.table == kGroupTable ? "" : FolderIdOf(record.conditions).value_or("");
}

void SetCondition(Condition& condition, const Comparison& comparison) {
  condition.column.AssignCut(comparison.column);
  condition.op = comparison.op;
  condition.value.AssignCut(comparison.value);
}

MsgsResult FindAnchor(MsgsSession& session, const SelectRecord& record, std::string_view uid,
                      Anchor& anchor) {
  guoInfo info = {};
  if (!info.uid.Assign(uid)) return MsgsResult::kNotFound;
  info.account.AssignCut(record.account);
  info.sort.column.AssignCut("RecvDate");
  info.sort.order = SortOrder::kDescending;
  info.function = record.function;
  SetCondition(info.conditions[0][0], {"Deleted", Operator::kEqual, "0"});
  // There is always a condition on the folder, or the count would keep to the selected one.
  const std::string_view folder_id = FolderOfWindow(record);
  const Operator folder_test = folder_id.empty() ? Operator::kIsNot : Operator::kEqual;
  SetCondition(info.conditions[1][0], {kFolderIdColumn, folder_test, folder_id});
  const MsgsResult result = FindUidOffset(session, info, anchor.before);
  anchor.listed = result == MsgsResult::kSuccess;
  if (result != MsgsResult::kNotFound) return result;

  // A message that was deleted since the caller saw it still marks its place.
  SetCondition(info.conditions[0][1], {kUidColumn, Operator::kEqual, uid});
  return FindUidOffset(session, info, anchor.before);
}

Window PlaceWindow(const Anchor& anchor, int64_t relative_count) {
  if (relative_count < 0) return {anchor.before + (anchor.listed ? 1 : 0), -relative_count};
  const int64_t limit = std::min<int64_t>(relative_count, anchor.before);
  return {anchor.before - limit, limit};
}

void AppendWindow(const SelectRecord& record, const Window& window, Query& query) {
  query << " WHERE um.ROWID in(SELECT ROWID FROM Mail WHERE Deleted=0";
  if (record.table != kGroupTable && !record.account.empty()) {
    query << " AND Account=" << Bound{record.account};
  }
  const std::string_view folder_id = FolderOfWindow(record);
  if (!folder_id.empty()) query << " AND FolderID=" << Bound{folder_id};
  query << " ORDER BY RecvDate DESC,ROWID ASC limit " << window.limit << " offset " << window.offset
        << ") ";
}

MsgsResult BuildQuery(const SelectRecord& record, const std::optional<Window>& window,
                      Query& query) {
  const bool of_groups = record.table == kGroupTable;
  const std::string_view alias = of_groups ? kJoinAlias : "";
  if (of_groups) {
    AppendSelectList(record, alias, kGroupAggregates, query);
    query << " FROM VunGroup As F JOIN Mail As um ON(F.GroupID = um.GroupID)";
  } else {
    AppendSelectList(record, alias, {}, query);
    query << " FROM Mail As um";
  }
  if (window) AppendWindow(record, *window, query);
  const MsgsResult result = createWhere({Dialect::kCommon, alias, window.has_value()},
                                        record.account, record.conditions, query);
  if (of_groups) query << " GROUP BY um.GroupID";
  AppendOrderBy(record, alias, query);
  if (record.limit > 0) query << " LIMIT " << record.limit << " OFFSET " << record.offset;
  return result;
}

}  // namespace

MsgsResult _orvMsgsCommonSearch(MsgsSession& session, const SelectRecord& record,
                                int32_t relativeCount, std::string_view uid) {
  std::optional<Window> window;
  if (relativeCount != 0) {
    // Without a message the window reaches out from before the newest one.
    Anchor anchor;
    if (!uid.empty()) {
      const MsgsResult result = FindAnchor(session, record, uid, anchor);
      if (result != MsgsResult::kSuccess) return result;
    }
    window = PlaceWindow(anchor, relativeCount);
  }
  return session.WithManager(record.function, [&](MailManagerBase& manager) {
    Query query;
    const MsgsResult result = BuildQuery(record, window, query);
    if (result != MsgsResult::kSuccess) return result;
    return RunSearch(query, record, manager.wrapper(), session.result());
  });
}

}  // namespace orv::mail_manager
