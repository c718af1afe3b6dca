#include "mail_manager/search/search_condition.h"

#include <array>
#include <utility>

#include "mail_manager/diagnostics.h"
#include "mail_manager/resources.h"
#include "oyl/text/text_builder.h"

namespace orv::mail_manager {
namespace {

constexpr std::string_view kMinUid = "MIN_UID";

std::string_view getTableName(Table table) {
  constexpr std::array<std::string_view, 5> kNames = {kMailTable, kFolderTable, "Configure",
                                                      "AutoDistribute", kGroupTable};
  const auto index = static_cast<size_t>(table);
  if (index < kNames.size()) return kNames[index];
  ORV_MSGS_ERROR("getTableName failed.");
  return {};
}

bool AddGroup(const Comparison& only, ComparisonGroups& groups) {
  oyl::Vector<Comparison> group;
  return group.Assign({&only, 1}) && groups.PushBack(std::move(group));
}

bool AddSelect(const searchInfo& info, SelectRecord& record, bool& wants_min_uid) {
  const bool of_mail = info.table == Table::kMail;
  for (const auto& name : info.select) {
    if (name.empty()) break;
    oyl::TextBuilder text;
    if (of_mail && name.view() == kMinUid) {
      text << "ifnull(nullif(replace(min(abs(UID)),'.0',''),''),-1)";
      wants_min_uid = true;
    } else if (of_mail && name.view() == "IconPath") {
      text << "replace(IconPath,'mail/','" << AppDataPath() << "')";
    } else {
      text << name.view();
    }
    oyl::OylString expression;
    if (!text.Finish(expression) || !record.select.PushBack(std::move(expression))) return false;
  }
  return true;
}

bool AddSort(const searchInfo& info, SelectRecord& record) {
  for (const SortKey& key : info.sort) {
    if (key.column.empty()) break;
    if (!record.sort.PushBack({key.column.view(), key.order})) return false;
  }
  return record.sort.PushBack({"ROWID", SortOrder::kAscending});
}

}  // namespace

MsgsResult createSearchCondition(const MsgsSession& session, const searchInfo& info,
                                 SelectRecord& record) {
  record.account = info.account.view();
  record.limit = info.limit > 0 ? info.limit : SelectRecord::kNone;
  record.offset = info.offset > 0 ? info.offset : SelectRecord::kNone;
  record.table = getTableName(info.table);
  record.function = session.KindOf(info.function);
  if (!MayRead(record.function)) return MsgsResult::kNotSignedIn;
  if (info.select[0].empty()) {
    ORV_MSGS_ERROR("searchInfo->select is NULL.");
    return MsgsResult::kInvalidArgument;
  }

  bool wants_min_uid = false;
  ComparisonGroups& groups = record.conditions;
  const bool complete =
      AddSelect(info, record, wants_min_uid) && AddSort(info, record) &&
      AddGroups(info.conditions, groups) &&
      (!wants_min_uid || AddGroup({kUidColumn, Operator::kNotLike, kFolderUidMark}, groups)) &&
      (info.table != Table::kMail || AddDefaultFolder(session.FolderId(record.function), groups));
  return complete ? MsgsResult::kSuccess : MsgsResult::kNoMemory;
}

bool AddGroups(const ConditionGroups& conditions, ComparisonGroups& groups) {
  for (const ConditionGroup& source : conditions) {
    if (source[0].column.empty()) break;
    oyl::Vector<Comparison> group;
    for (const Condition& condition : source) {
      if (condition.column.empty()) break;
      if (!group.PushBack({condition.column.view(), condition.op, condition.value.view()})) {
        return false;
      }
    }
    if (!groups.PushBack(std::move(group))) return false;
  }
  return true;
}

bool AddDefaultFolder(std::string_view folder_id, ComparisonGroups& groups) {
  return folder_id.empty() || FolderIdOf(groups).has_value() ||
         AddGroup({kFolderIdColumn, Operator::kEqual, folder_id}, groups);
}

}  // namespace orv::mail_manager
