#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "service/message/summary.h"
#include "service/storage/access_times.h"
#include "service/storage/database.h"
#include "service/storage/directory.h"
#include "service/storage/folder_table.h"

namespace orv::service {

enum class StoreKind { kNetworkMessages, kMailCache };

// A message whose file has been written and whose row has not.
struct Arrival {
  std::string uid;
  Summary summary;
};

struct MessageCounts {
  uint32_t total = 0;
  uint32_t unseen = 0;
};

// The clients can open mail.db and config.db, but no command puts anything into them.
void CreateMailboxDatabases();

// One database and its message files, as the clients read them. A file is complete before its row
// is committed and stays until the row is gone, so that whenever the service is killed, every row
// has its file. What a call changes is committed when it returns; a call that fails throws.
class MailStore {
 public:
  // Creates what is missing, and removes the files that a kill left without a row.
  explicit MailStore(StoreKind kind);
  MailStore(const MailStore&) = delete;
  MailStore& operator=(const MailStore&) = delete;

  FolderTable& folders() { return folders_; }
  AccessTimes& access_times() { return access_times_; }
  // The folder of the database, where the service also keeps notes of its own.
  Directory Home() const;

  // Gives an account the inbox that it lacks.
  void AddInbox(const std::string& account);
  // With its messages.
  void RemoveFolder(const Folder& folder);

  // Every message of the folder, with whether it has been seen.
  std::unordered_map<std::string, bool> SeenByUid(const Folder& folder);
  std::vector<std::string> DeletedUids(const Folder& folder);
  // Of one folder or of all, without the messages that are flagged deleted.
  MessageCounts Count(const std::optional<Folder>& folder = std::nullopt);

  // Empty for a message that is not stored, or whose file was lost or cut.
  std::optional<std::string> Read(const Folder& folder, const std::string& uid);

  // The file of a network message is named by its UID alone, so only one folder can hold that UID.
  bool IsUidTakenElsewhere(const Folder& folder, const std::string& uid);
  void WriteFile(const Folder& folder, const std::string& uid, std::string_view text);
  // These take one transaction each. A message that is stored already keeps its row.
  void Add(const Folder& folder, std::span<const Arrival> arrivals);
  void Remove(const Folder& folder, std::span<const std::string> uids);

  // The bits of wire/message_flags.h. Flags() throws for a message that is not stored.
  uint32_t Flags(const Folder& folder, const std::string& uid);
  void SetFlags(const Folder& folder, const std::string& uid, uint32_t flags);

 private:
  Directory FilesOf(const std::string& account) const;
  std::string FileName(int64_t folder_id, const std::string& uid) const;
  void InsertRow(const Folder& folder, const Arrival& arrival);
  void RemoveStrayFiles(const std::string& account);

  const StoreKind kind_;
  Database database_;
  FolderTable folders_{database_};
  AccessTimes access_times_{database_};
};

}  // namespace orv::service
