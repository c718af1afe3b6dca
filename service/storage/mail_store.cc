#include "service/storage/mail_store.h"

#include <unordered_set>

#include "mail_client/wire/message_flags.h"
#include "mail_manager/schema.h"
#include "platform/device_folder.h"
#include "service/failure.h"
#include "service/names.h"
#include "service/storage/flags_column.h"
#include "service/wire.h"

namespace orv::service {
namespace {

// A stored message may have gained a CR for every byte.
constexpr size_t kMaxStoredFileSize = 2 * kMaxMessageSize;

struct Location {
  const char* folder;
  const char* database;
};

constexpr Location kMailboxLocations[] = {{"ur0/mail/mailbox", "mail.db"},
                                          {"ur0/mail/mailbox", "config.db"}};

constexpr Location LocationOf(StoreKind kind) {
  return kind == StoreKind::kNetworkMessages ? Location{"appdata", "messages.db"}
                                             : Location{"ur0/mail/cache", "cache.db"};
}

Directory MakeFolder(Location location) { return Directory::DeviceRoot().Make(location.folder); }

Database OpenDatabase(Location location) {
  const std::string relative = MakeFolder(location).PathOf(location.database);
  Database database(std::string(platform::DeviceRoot()) + "/" + relative);
  database.Transact([&] { database.RunScript(mail_manager::kSchema); });
  return database;
}

}  // namespace

void CreateMailboxDatabases() {
  for (const Location location : kMailboxLocations) OpenDatabase(location);
}

MailStore::MailStore(StoreKind kind) : kind_(kind), database_(OpenDatabase(LocationOf(kind))) {
  if (kind == StoreKind::kNetworkMessages) AddInbox("");
  for (const std::string& account :
       database_.Query("SELECT DISTINCT Account FROM Folder").Texts()) {
    RemoveStrayFiles(account);
  }
}

Directory MailStore::Home() const { return MakeFolder(LocationOf(kind_)); }

void MailStore::AddInbox(const std::string& account) {
  const std::string inbox(kInbox);
  if (!folders_.Find(account, inbox)) folders_.Add(account, inbox);
}

void MailStore::RemoveFolder(const Folder& folder) {
  Remove(folder, database_.Query("SELECT UID FROM Mail WHERE FolderID = ?", folder.id).Texts());
  folders_.Remove(folder);
}

std::unordered_map<std::string, bool> MailStore::SeenByUid(const Folder& folder) {
  std::unordered_map<std::string, bool> seen;
  // The "+" keeps SQLite off the indexes, whose order would make it jump about in the table.
  Rows rows = database_.Query("SELECT UID, Seen FROM Mail WHERE +FolderID = ?", folder.id);
  while (rows.Next()) seen.emplace(rows.Text(0), rows.Integer(1) != 0);
  return seen;
}

std::vector<std::string> MailStore::DeletedUids(const Folder& folder) {
  return database_.Query("SELECT UID FROM Mail WHERE FolderID = ? AND Deleted = 1", folder.id)
      .Texts();
}

MessageCounts MailStore::Count(const std::optional<Folder>& folder) {
  Rows rows = database_.Query(
      "SELECT count(*), count(*) - total(Seen) FROM Mail"
      " WHERE Deleted = 0 AND (NOT ? OR FolderID = ?)",
      folder.has_value(), folder ? folder->id : 0);
  rows.Next();
  return {static_cast<uint32_t>(rows.Integer(0)), static_cast<uint32_t>(rows.Integer(1))};
}

std::optional<std::string> MailStore::Read(const Folder& folder, const std::string& uid) {
  Rows rows =
      database_.Query("SELECT Size FROM Mail WHERE FolderID = ? AND UID = ?", folder.id, uid);
  const Directory files = FilesOf(folder.account);
  const std::string name = FileName(folder.id, uid);
  if (!rows.Next() || !files.Has(name)) return std::nullopt;
  std::string text = files.Read(name, kMaxStoredFileSize);
  if (static_cast<int64_t>(text.size()) < rows.Integer(0)) return std::nullopt;
  return text;
}

bool MailStore::IsUidTakenElsewhere(const Folder& folder, const std::string& uid) {
  return kind_ == StoreKind::kNetworkMessages &&
         database_.Query("SELECT 1 FROM Mail WHERE FolderID <> ? AND UID = ?", folder.id, uid)
             .Next();
}

void MailStore::WriteFile(const Folder& folder, const std::string& uid, std::string_view text) {
  FilesOf(folder.account).Write(FileName(folder.id, uid), text);
}

void MailStore::Add(const Folder& folder, std::span<const Arrival> arrivals) {
  if (arrivals.empty()) return;
  database_.Transact([&] {
    for (const Arrival& arrival : arrivals) InsertRow(folder, arrival);
  });
}

void MailStore::Remove(const Folder& folder, std::span<const std::string> uids) {
  if (uids.empty()) return;
  database_.Transact([&] {
    for (const std::string& uid : uids) {
      database_.Run(
          "DELETE FROM VunGroup"
          " WHERE GroupId = (SELECT GroupId FROM Mail WHERE FolderID = ?1 AND UID = ?2)"
          " AND NOT EXISTS (SELECT 1 FROM Mail WHERE GroupId = VunGroup.GroupId AND UID <> ?2)",
          folder.id, uid);
      database_.Run("DELETE FROM Mail WHERE FolderID = ? AND UID = ?", folder.id, uid);
    }
  });
  const Directory files = FilesOf(folder.account);
  for (const std::string& uid : uids) files.Remove(FileName(folder.id, uid));
}

uint32_t MailStore::Flags(const Folder& folder, const std::string& uid) {
  Rows rows = database_.Query(
      "SELECT Seen, Deleted, Flags FROM Mail WHERE FolderID = ? AND UID = ?", folder.id, uid);
  if (!rows.Next()) throw Failure("there is no message " + uid + " in " + folder.name);
  return (rows.Integer(0) ? wire::kFlagSeen : 0) | (rows.Integer(1) ? wire::kFlagDeleted : 0) |
         FlagsFromColumn(rows.Text(2));
}

void MailStore::SetFlags(const Folder& folder, const std::string& uid, uint32_t flags) {
  database_.Run("UPDATE Mail SET Seen = ?, Deleted = ?, Flags = ? WHERE FolderID = ? AND UID = ?",
                (flags & wire::kFlagSeen) != 0, (flags & wire::kFlagDeleted) != 0,
                FlagsToColumn(flags), folder.id, uid);
}

Directory MailStore::FilesOf(const std::string& account) const {
  Directory folder = Home();
  if (account.empty()) return folder;
  return folder.Make(account);
}

std::string MailStore::FileName(int64_t folder_id, const std::string& uid) const {
  if (kind_ == StoreKind::kNetworkMessages) return MessageFileName(uid);
  return MessageFileName(std::to_string(folder_id) + "-" + uid);
}

void MailStore::InsertRow(const Folder& folder, const Arrival& arrival) {
  const Summary& mail = arrival.summary;
  const NetworkColumns& network = mail.network;
  database_.Run(
      "INSERT INTO Mail (Account, FolderID, UID, DateTime, RecvDate, Attach, Size, Subject,"
      " Preview, From_, FromEnc, To_, ToEnc, Cc, CcEnc, GroupId, X_GrpMsg_MessageKind,"
      " X_GrpMsg_TitleID, X_GrpMsg_ZQCommunicationID, X_GrpMsg_TitleName, X_GrpMsg_ExpiredDate,"
      " X_GrpMsg_Envelope)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
      " ON CONFLICT (UID, FolderID) DO UPDATE SET Size = excluded.Size",
      folder.account, folder.id, arrival.uid, mail.date, mail.arrival, mail.has_attachment,
      mail.size, mail.subject, mail.preview, mail.from.decoded, mail.from.encoded, mail.to.decoded,
      mail.to.encoded, mail.cc.decoded, mail.cc.encoded, network.group_id, network.kind,
      network.title_id, network.communication_id, network.title_name, network.expiry_date,
      network.envelope);
  if (network.group_id.empty()) return;
  // A group goes by the subject of its latest message.
  database_.Run(
      "INSERT INTO VunGroup (GroupId, MemberList, GroupName, LastUpdate) VALUES (?1, ?2, ?3, ?4)"
      " ON CONFLICT (GroupId) DO UPDATE SET GroupName = ?3, LastUpdate = ?4 WHERE LastUpdate < ?4",
      network.group_id, network.group_members, mail.subject, mail.date);
}

void MailStore::RemoveStrayFiles(const std::string& account) {
  std::unordered_set<std::string> wanted;
  Rows rows = database_.Query("SELECT FolderID, UID FROM Mail WHERE Account = ?", account);
  while (rows.Next()) wanted.insert(FileName(rows.Integer(0), rows.Text(1)));

  const Directory files = FilesOf(account);
  for (const std::string& name : files.Entries()) {
    if (MessageFileStem(name) && !wanted.contains(name)) files.Remove(name);
  }
}

}  // namespace orv::service
