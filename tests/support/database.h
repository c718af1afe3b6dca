// Creates, fills and inspects message databases. The SQLite in a process that runs the store is
// configured for the store, so this drives the sqlite3 program instead. Link orv_test_database.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/descriptor.h"

namespace orv::test {

// Where the databases lie in the device folder.
inline constexpr char kMessagesDb[] = "appdata/messages.db";
inline constexpr char kCacheDb[] = "ur0/mail/cache/cache.db";
inline constexpr char kMailBoxDb[] = "ur0/mail/mailbox/mail.db";

// Column names and their values; any text will do, and a number is given as its digits.
using Row = std::vector<std::pair<std::string, std::string>>;

// One connection, in a process of its own, to a database of the current Device(). A transaction
// stays open from call to call, with its locks. It never syncs.
class Database {
 public:
  // A missing database is created, with its folders, with the schema and without any row.
  explicit Database(std::string_view relative = kMessagesDb);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  // Ends the process, which rolls an open transaction back.
  ~Database();

  // Runs any number of statements and answers their rows, each ending in "\n", with "|" between the
  // columns. Waits for the locks of others. Throws when a statement fails.
  std::string Run(std::string_view sql);
  // Waits for no lock. Empty when a statement fails.
  std::optional<std::string> TryRun(std::string_view sql);

  // The other columns get their defaults, as in Insert("Mail", {{"FolderID", "1"}, {"UID", "7"}}).
  void Insert(std::string_view table, const Row& row);

  void AddFolder(int folder_id, const std::string& name, const std::string& account = "");

  // Adds the rows, not the files, of `count` unseen messages of the kind 7 for kUserAddress and
  // kCommunicationId. Their UIDs are "1", "2", ..., and each is a minute newer than the one before.
  void AddMessages(int folder_id, int count);

 private:
  // Answers the rows, and gives what the program complained of to `errors`.
  std::string Exchange(std::string_view sql, int lock_wait_ms, std::string& errors);

  platform::Descriptor channel_;  // The program's input and output.
  platform::Descriptor errors_;
  pid_t process_ = 0;
};

}  // namespace orv::test
