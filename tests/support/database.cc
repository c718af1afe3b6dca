/*
 * Runs the sqlite3 program as a child process and talks to it over two socket pairs, one for its
 * input and output and one for its errors. Each batch of SQL goes through Exchange(), which sends
 * it with an end mark and reads until the mark comes back. Run() and TryRun() differ in how long
 * they wait for locks and in what they make of an error, and the functions that fill tables build
 * their SQL for Run().
 */
#include "support/database.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <stdexcept>

#include "mail_manager/schema.h"
#include "support/temp_device.h"

namespace orv::test {
namespace {

// Printed after each batch of statements, so that the end of its output can be told.
const std::string kEndMark = "--end-of-output--\n";

constexpr int kLockWaitMs = 60'000;

// Gives `ours` one end of a new connection and answers the other.
platform::Descriptor Connect(platform::Descriptor& ours) {
  int ends[2];
  // Close-on-exec keeps these descriptors out of child processes. A child that inherited our end
  // of its own channel would never see its input end.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw std::runtime_error("no socket for sqlite3");
  }
  ours = platform::Descriptor(ends[0]);
  return platform::Descriptor(ends[1]);
}

pid_t Spawn(const char* path, const platform::Descriptor& channel,
            const platform::Descriptor& errors) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 do not close on exec, so the program keeps just these three.
  posix_spawn_file_actions_adddup2(&actions, channel.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, channel.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors.get(), STDERR_FILENO);
  // The empty init file keeps the user's own sqlite3 settings from changing the output.
  const char* arguments[] = {ORV_SQLITE_PROGRAM, "-batch", "-init", "/dev/null", path, nullptr};
  pid_t process = 0;
  const int error = posix_spawn(&process, ORV_SQLITE_PROGRAM, &actions, nullptr,
                                const_cast<char**>(arguments), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " ORV_SQLITE_PROGRAM);
  return process;
}

bool ReceiveMore(const platform::Descriptor& socket, int flags, std::string& text) {
  std::array<char, 4096> buffer;
  // False means the end of the stream, an error or, with MSG_DONTWAIT, that nothing is waiting.
  const ssize_t size = TEMP_FAILURE_RETRY(recv(socket.get(), buffer.data(), buffer.size(), flags));
  if (size > 0) text.append(buffer.data(), size);
  return size > 0;
}

// In hexadecimal, because the program reads its input by lines and would drop a CR.
std::string Literal(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string digits;
  // The unsigned type keeps bytes from 0x80 up from giving a negative index. "a" is 97 = 6 * 16 +
  // 1 and becomes CAST(x'61' AS TEXT); without the cast it would be stored as a blob.
  for (const unsigned char c : text) digits += {kDigits[c / 16], kDigits[c % 16]};
  return "CAST(x'" + digits + "' AS TEXT)";
}

}  // namespace

Database::Database(std::string_view relative) {
  const std::filesystem::path path = Device().Path(relative);
  // Must be asked before the program starts, since that may create the file.
  const bool is_new = !std::filesystem::exists(path);
  std::filesystem::create_directories(path.parent_path());
  // The program's ends are temporaries of this statement. Exchange() can notice that the program
  // has died only if nobody else holds them open.
  process_ = Spawn(path.c_str(), Connect(channel_), Connect(errors_));
  Run("PRAGMA synchronous=OFF");
  if (is_new) Run(mail_manager::kSchema);
}

Database::~Database() {
  // The program sees the end of its input and quits. Waiting for it reaps the process and makes
  // sure that its locks are gone when the destructor returns.
  shutdown(channel_.get(), SHUT_WR);
  TEMP_FAILURE_RETRY(waitpid(process_, nullptr, 0));
}

std::string Database::Exchange(std::string_view sql, int lock_wait_ms, std::string& errors) {
  // The lone ";" ends a statement that came without one; otherwise .print would be read as part of
  // the SQL and the mark would never appear.
  const std::string input = ".timeout " + std::to_string(lock_wait_ms) + "\n" + std::string(sql) +
                            "\n;\n.print " + kEndMark;
  // If the program has died, this fails without raising SIGPIPE, and the loop below then throws.
  send(channel_.get(), input.data(), input.size(), MSG_NOSIGNAL);
  std::string output;
  while (!output.ends_with(kEndMark)) {
    if (!ReceiveMore(channel_, 0, output)) throw std::runtime_error("sqlite3 has ended");
  }
  // Read only after the mark: by then the program has reported the errors of this batch, so there
  // is no need to wait for more.
  while (ReceiveMore(errors_, MSG_DONTWAIT, errors)) {
  }
  return output.erase(output.size() - kEndMark.size());
}

std::string Database::Run(std::string_view sql) {
  std::string errors;
  std::string rows = Exchange(sql, kLockWaitMs, errors);
  if (!errors.empty()) throw std::runtime_error(errors);
  return rows;
}

std::optional<std::string> Database::TryRun(std::string_view sql) {
  std::string errors;
  // With a timeout of 0 a locked database fails at once. Any other error gives an empty answer
  // too, so a mistyped statement looks like a lock.
  std::string rows = Exchange(sql, 0, errors);
  return errors.empty() ? std::optional(rows) : std::nullopt;
}

void Database::Insert(std::string_view table, const Row& row) {
  std::string columns;
  std::string values;
  for (const auto& [column, value] : row) {
    // Chosen before the column is added, so only the first pair goes without a comma.
    // {{"FolderID", "1"}, {"UID", "7"}} gives (FolderID,UID) VALUES(CAST(x'31' AS TEXT),CAST(x'37'
    // AS TEXT)). Table and column names go in unquoted.
    const char* separator = columns.empty() ? "" : ",";
    columns.append(separator).append(column);
    values.append(separator).append(Literal(value));
  }
  Run("INSERT INTO " + std::string(table) + "(" + columns + ") VALUES(" + values + ")");
}

void Database::AddFolder(int folder_id, const std::string& name, const std::string& account) {
  Insert("Folder",
         {{"FolderID", std::to_string(folder_id)}, {"FolderName", name}, {"Account", account}});
}

void Database::AddMessages(int folder_id, int count) {
  // The LIMIT ends the recursion, so `count` must not be negative, which SQLite takes as no limit.
  // A count of 3 gives the UIDs 1 to 3, dated 00:01 to 00:03 on 2020-01-01; a second call for the
  // same folder repeats them.
  Run("WITH RECURSIVE numbers(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM numbers LIMIT " +
      std::to_string(count) + "), shared AS (SELECT " + std::to_string(folder_id) + " AS folder, " +
      Literal(kUserAddress) + " AS user, " + Literal(kCommunicationId) + R"sql( AS game)
      INSERT INTO Mail(FolderID, UID, DateTime, RecvDate, Size, Subject, Preview, From_, FromEnc,
                       To_, ToEnc, X_GrpMsg_MessageKind, X_GrpMsg_ZQCommunicationID)
      SELECT folder, n, date, date, 700, 'Message ' || n,
             'Shall we play another round tonight? I have found a way past level ' || n,
             sender, sender, user, user, 7, game
      FROM shared, (SELECT n, 'Bob <bob' || (n % 100) || '@example.net>' AS sender,
                           strftime('%Y-%m-%dT%H:%M:%SZ', '2020-01-01', n || ' minutes') AS date
                    FROM numbers))sql");
}

}  // namespace orv::test
