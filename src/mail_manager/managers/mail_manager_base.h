// What the managers of all kinds of database share.
#pragma once

#include <cstdint>
#include <string_view>

#include "mail_manager/request_records.h"
#include "mail_manager/search/select_record.h"
#include "mail_manager/sqlite_wrapper.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_manager {

struct FolderInfo {
  oyl::OylString FolderID;
  oyl::OylString IMAPFolderID;
  oyl::OylString Password;
  int32_t LockEnable = 0;
  int32_t Attribute = 0;
  int32_t LocalAttribute = 0;
};

// A message read, as a manager gets it.
struct GetRecord {
  std::string_view account = {};
  std::string_view uid = {};
  std::string_view FolderID = {};
  int32_t index = 0;  // Filled by MailBox::get().
  std::string_view part = {};
  MsgsFunction function = MsgsFunction::kConnection;
  OutputMode outputMode = OutputMode::kPath;
};

// A message is empty when its Size is 0, and cached when its account has a state file for it.
enum class MailState : int32_t {
  kNoUid = -3,
  kQueryFailed = -2,
  kMissing = 0,
  kStored = 1,
  kStoredAndCached = 2,
  kEmpty = 4,
  kEmptyAndCached = 5,
  kFolderMark = 7,  // Empty, and its UID begins with kFolderUidMark.
};

// Knows the tables and files of one kind of database. For one thread at a time. An empty account
// stands for any, and whatever answers a MsgsResult may answer kQueryFailed or kNoMemory.
class MailManagerBase {
 public:
  virtual ~MailManagerBase() = default;

  // Makes `result` the CSV text. Conditions that cannot be written leave it as it was, with the
  // answer of createWhere(); a failed query leaves it empty.
  [[nodiscard]] MsgsResult search(const SelectRecord& record, oyl::OylString& result);

  // Answers kNotFound unless exactly one folder matches, and kError if a value of it has a comma.
  [[nodiscard]] MsgsResult getFolderInfo(std::string_view account, std::string_view folderName,
                                         FolderInfo& info);

  // Makes `result` the path of the message's file, or its contents. Answers kNotFound without such
  // a file, and kNotSupported for a part or an output mode that the kind does not have.
  [[nodiscard]] virtual MsgsResult get(GetRecord& record, oyl::OylString& result) = 0;

  // An empty FolderID stands for any folder.
  MailState getMailState(std::string_view account, std::string_view FolderID, std::string_view uid);

  SqliteWrapper& wrapper() { return wrapper_; }

 protected:
  // Uses `shared`, which must outlive the manager. Given null it opens the database of `function`
  // itself; if that fails, so does every query.
  MailManagerBase(MsgsFunction function, SqliteWrapper* shared);

 private:
  SqliteWrapper own_wrapper_;
  SqliteWrapper& wrapper_;
};

}  // namespace orv::mail_manager
