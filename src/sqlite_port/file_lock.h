// SQLite's five lock levels, for any number of handles, on the one platform lock of a file.
#pragma once

#include <sqlite3.h>

#include "platform/files.h"

namespace orv::sqlite_port {

// The lock of this process on one file. Each handle keeps the level that it holds, starting with
// SQLITE_LOCK_NONE, and passes it as `held`. Results are SQLite's: SQLITE_BUSY when another holder
// is in the way, SQLITE_IOERR_LOCK when the platform fails. Not thread-safe.
class FileLock {
 public:
  explicit FileLock(platform::File& file) : file_(file) {}

  // From the next time that the file becomes locked, the process is kept awake while it is.
  void KeepAwake() { keep_awake_ = true; }

  // Goes up level by level, and keeps what it has reached when it fails.
  [[nodiscard]] int Raise(int& held, int wanted);
  // To SQLITE_LOCK_SHARED or SQLITE_LOCK_NONE. A failure changes nothing.
  [[nodiscard]] int Lower(int& held, int wanted);
  // For a handle that is being closed: it stops counting even when the platform fails.
  void Abandon(int& held);

  // Whether anyone holds RESERVED or more. When that is another process the result is SQLITE_BUSY.
  [[nodiscard]] int CheckReserved(bool& reserved);

  // Takes the readers' lock on a second descriptor of the file too, so that it can replace the
  // first without a moment in which the file is unlocked.
  [[nodiscard]] bool CarryOver(platform::File& replacement) const;

 private:
  int Send(platform::LockCommand command);
  int TakeShared(int& held);
  int TakeReserved(int& held);
  int TakeExclusive(int& held);
  void NoteLowered(int& held, int wanted);
  void DropKeepAwake();

  platform::File& file_;
  int holders_ = 0;               // The handles with SHARED or more.
  int level_ = SQLITE_LOCK_NONE;  // The highest that any of them has. Only one is above SHARED.
  bool keep_awake_ = false;
  bool kept_awake_ = false;
};

}  // namespace orv::sqlite_port
