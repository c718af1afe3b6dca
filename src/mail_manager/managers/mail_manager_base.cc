/*
 * Answers searches, folder lookups and message state queries on one mail database. Each method
 * builds a Query, adds outside values such as names and UIDs as bound values or through
 * createWhere, and runs it on wrapper_, which is either a shared connection or the manager's own.
 * The two lookups take their rows unescaped and split them at commas, so they check the number of
 * fields before they use any. getMailState also looks for the message's file on disk.
 */
#include "mail_manager/managers/mail_manager_base.h"

#include <algorithm>

#include "mail_manager/csv.h"
#include "mail_manager/diagnostics.h"
#include "mail_manager/managers/message_files.h"
#include "mail_manager/query.h"
#include "mail_manager/resources.h"
#include "mail_manager/search/select_statement.h"
#include "mail_manager/search/where_clause.h"
#include "oyl/text/ascii.h"

namespace orv::mail_manager {
namespace {

using oyl::LeadingNumber;

// A folder without messages still has one joined row, with a null Seen. SUM is then null and
// ifnull turns it into 0. For messages with Seen 1, 0 and 0 the sum is 1 and the count 3, so 2 are
// not seen.
constexpr Aggregate kFolderAggregates[] = {
    {kSeenCount, "ifnull(SUM(M.Seen),0)"},
    {kNotSeenCount, "ifnull((COUNT(M.Seen)-SUM(M.Seen)),0)"},
};

bool CountsMessagesOfFolders(const SelectRecord& record) {
  return record.table == kFolderTable &&
         std::any_of(record.select.begin(), record.select.end(), [](std::string_view name) {
           return FindAggregate(kFolderAggregates, name) != nullptr;
         });
}

}  // namespace

MailManagerBase::MailManagerBase(MsgsFunction function, SqliteWrapper* shared)
    : wrapper_(shared != nullptr ? *shared : own_wrapper_) {
  // A shared wrapper is used as it comes and must outlive this object, which holds only a
  // reference to it.
  if (shared == nullptr) own_wrapper_.open(getDbPath(function));
}

MsgsResult MailManagerBase::search(const SelectRecord& record, oyl::OylString& result) {
  // The join is made only when a message count is selected from the folder table. Column names
  // then need the alias, as both tables have a FolderID.
  const bool join = CountsMessagesOfFolders(record);
  const std::string_view alias = join ? kJoinAlias : "";
  Query query;
  if (join) {
    AppendSelectList(record, alias, kFolderAggregates, query);
    // A LEFT JOIN keeps the folders that have no messages.
    query << " FROM Folder AS F LEFT JOIN Mail AS M ON(F.FolderID=M.FolderID)";
  } else {
    AppendSelectList(record, alias, {}, query);
    query << " FROM " << (record.table == kGroupTable ? "VunGroup" : record.table);
  }
  const MsgsResult where =
      createWhere({Dialect::kManager, alias}, record.account, record.conditions, query);
  if (where != MsgsResult::kSuccess) return where;
  // Gives one row for each folder, so that the sums cover that folder alone. SQL wants this after
  // the conditions and before the order.
  if (join) query << " GROUP BY F.FolderID";
  AppendOrderBy(record, alias, query);
  if (record.limit > 0) query << " limit " << record.limit;
  if (record.offset >= 0) query << " offset " << record.offset;
  return RunSearch(query, record, wrapper_, result);
}

MsgsResult MailManagerBase::getFolderInfo(std::string_view account, std::string_view folderName,
                                          FolderInfo& info) {
  // Follows the order of the columns in the SELECT below; change both together.
  enum Field { kId, kImapId, kPassword, kLockEnable, kAttribute, kLocalAttribute, kFieldCount };
  Query query;
  query << "SELECT FolderID,IMAPFolderID,Password,LockEnable,Attribute,LocalAttribute FROM Folder"
        << " WHERE FolderName = " << Bound{StoredFolderName(folderName)};
  if (!account.empty()) query << " AND Account = " << Bound{account};
  Rows rows;
  const MsgsResult result = query.Run(wrapper_, Escape::kNone, rows);
  if (result != MsgsResult::kSuccess) return result;
  // Several matches count as not found too, which can happen when no account narrows the search
  // and two accounts have a folder of that name.
  if (rows.count != 1) {
    debugPrint("folder not found.");
    return MsgsResult::kNotFound;
  }

  // The row holds the folder's password, so it goes to no print hook.
  oyl::Vector<std::string_view> fields;
  if (!splitCsvLine(rows.text, fields)) return MsgsResult::kNoMemory;
  // A comma inside a value, such as the password, gives more than six pieces and would shift the
  // fields after it, so the row is refused.
  if (fields.size() != kFieldCount) {
    ORV_MSGS_ERROR("search result count error. count=%zu", fields.size());
    return MsgsResult::kError;
  }
  info.LockEnable = LeadingNumber(fields[kLockEnable]);
  info.Attribute = LeadingNumber(fields[kAttribute]);
  info.LocalAttribute = LeadingNumber(fields[kLocalAttribute]);
  // When memory runs out here, `info` already has its numbers and perhaps some of its texts.
  const bool copied = info.FolderID.Assign(fields[kId]) &&
                      info.IMAPFolderID.Assign(fields[kImapId]) &&
                      info.Password.Assign(fields[kPassword]);
  return copied ? MsgsResult::kSuccess : MsgsResult::kNoMemory;
}

MailState MailManagerBase::getMailState(std::string_view account, std::string_view FolderID,
                                        std::string_view uid) {
  enum Field { kSize, kDeleted, kFolderId, kFieldCount };
  if (uid.empty()) {
    ORV_MSGS_ERROR("argument error. uid=");
    return MailState::kNoUid;
  }
  Query query;
  query << "select Size,Deleted,FolderID from Mail where UID = " << Bound{uid} << ' ';
  if (FolderID.empty()) {
    debugPrint("all folder mode");
  } else {
    query << "AND FolderID = " << Bound{FolderID};
  }
  if (!account.empty()) query << " AND Account = " << Bound{account};
  Rows rows;
  if (query.Run(wrapper_, Escape::kNone, rows) != MsgsResult::kSuccess) {
    return MailState::kQueryFailed;
  }
  if (rows.count == 0) return MailState::kMissing;

  // Without a FolderID the UID may match in several folders; the first row decides.
  const std::string_view first_row = rows.text.view().substr(0, rows.text.view().find(kLineEnd));
  oyl::Vector<std::string_view> fields;
  if (!splitCsvLine(first_row, fields) || fields.size() < kFieldCount) {
    return MailState::kQueryFailed;
  }
  const bool empty = LeadingNumber(fields[kSize]) == 0;
  // Answered before any look at the disk, so a mark never counts as cached.
  if (empty && uid.starts_with(kFolderUidMark)) return MailState::kFolderMark;

  oyl::OylString path;
  // The path uses the folder from the row, as the argument may be empty. Without an account no
  // path is made and the message counts as not cached. So Size 512 gives kStored without a file
  // and kStoredAndCached with one.
  const MsgsResult located = account.empty()
                                 ? MsgsResult::kNotFound
                                 : CachedFilePath(account, fields[kFolderId], uid, ".uid", path);
  if (located == MsgsResult::kNoMemory) return MailState::kQueryFailed;
  if (located == MsgsResult::kSuccess && fileExists(path)) {
    return empty ? MailState::kEmptyAndCached : MailState::kStoredAndCached;
  }
  return empty ? MailState::kEmpty : MailState::kStored;
}

}  // namespace orv::mail_manager
