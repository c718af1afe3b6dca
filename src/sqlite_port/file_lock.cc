/*
 * Folds the levels of many handles into one platform lock by counting them: the first reader takes
 * the platform's shared lock, later ones are just counted, and the last to leave unlocks. Raise
 * climbs through TakeShared, TakeReserved and TakeExclusive, which update the handle's `held`
 * along with the shared level; Lower and Abandon do so through NoteLowered.
 */
#include "sqlite_port/file_lock.h"

#include <utility>

#include "platform/process_manager.h"

namespace orv::sqlite_port {

using platform::LockCommand;

int FileLock::Raise(int& held, int wanted) {
  if (held >= wanted) return SQLITE_OK;
  int result = held < SQLITE_LOCK_SHARED ? TakeShared(held) : SQLITE_OK;
  if (result == SQLITE_OK && wanted >= SQLITE_LOCK_RESERVED && held < SQLITE_LOCK_RESERVED) {
    result = TakeReserved(held);
  }
  return result == SQLITE_OK && wanted == SQLITE_LOCK_EXCLUSIVE ? TakeExclusive(held) : result;
}

int FileLock::Lower(int& held, int wanted) {
  if (held <= wanted) return SQLITE_OK;
  int result = SQLITE_OK;
  // With two holders, one that goes from RESERVED to NONE sends kShared, since the other still
  // reads, and one that goes from SHARED to NONE sends nothing.
  if (wanted == SQLITE_LOCK_NONE && holders_ == 1) {
    result = Send(LockCommand::kUnlock);
  } else if (held > SQLITE_LOCK_SHARED) {
    result = Send(LockCommand::kShared);
  }
  if (result == SQLITE_OK) NoteLowered(held, wanted);
  return result;
}

void FileLock::Abandon(int& held) {
  if (Lower(held, SQLITE_LOCK_NONE) != SQLITE_OK) NoteLowered(held, SQLITE_LOCK_NONE);
}

int FileLock::CheckReserved(bool& reserved) {
  reserved = level_ >= SQLITE_LOCK_RESERVED;
  if (reserved) return SQLITE_OK;
  const bool kept_awake = keep_awake_ && platform::TakeKeepAwake() == 0;
  const int32_t answer = file_.IsReservedElsewhere();
  if (kept_awake) platform::ReleaseKeepAwake();
  if (answer < 0) return SQLITE_IOERR_LOCK;
  reserved = answer != 0;
  return reserved ? SQLITE_BUSY : SQLITE_OK;
}

bool FileLock::CarryOver(platform::File& replacement) const {
  return holders_ == 0 || replacement.Lock(LockCommand::kShared) == 0;
}

int FileLock::Send(LockCommand command) {
  const int32_t result = file_.Lock(command);
  if (result == 0) return SQLITE_OK;
  const bool in_use = result == platform::kErrFileLocked || result == platform::kErrBusy;
  return in_use ? SQLITE_BUSY : SQLITE_IOERR_LOCK;
}

int FileLock::TakeShared(int& held) {
  if (level_ >= SQLITE_LOCK_RESERVED) return SQLITE_BUSY;
  if (holders_ == 0) {
    if (keep_awake_ && platform::TakeKeepAwake() != 0) return SQLITE_IOERR_LOCK;
    kept_awake_ = keep_awake_;
    if (const int result = Send(LockCommand::kShared); result != SQLITE_OK) {
      DropKeepAwake();
      return result;
    }
  }
  ++holders_;
  // No handle is above SHARED at this point, so the level cannot drop.
  held = level_ = SQLITE_LOCK_SHARED;
  return SQLITE_OK;
}

int FileLock::TakeReserved(int& held) {
  if (level_ >= SQLITE_LOCK_RESERVED) return SQLITE_BUSY;
  const int result = Send(LockCommand::kReserved);
  if (result == SQLITE_OK) held = level_ = SQLITE_LOCK_RESERVED;
  return result;
}

int FileLock::TakeExclusive(int& held) {
  // Other readers in this process share the descriptor, so the platform cannot report them; the
  // count does. After a failure the handle stays at PENDING, from which the next Raise comes
  // straight here.
  const int result = holders_ == 1 ? Send(LockCommand::kExclusive) : SQLITE_BUSY;
  held = level_ = result == SQLITE_OK ? SQLITE_LOCK_EXCLUSIVE : SQLITE_LOCK_PENDING;
  return result;
}

void FileLock::NoteLowered(int& held, int wanted) {
  // A reader that leaves must not hide another handle's RESERVED.
  if (held > SQLITE_LOCK_SHARED) level_ = SQLITE_LOCK_SHARED;
  held = wanted;
  if (wanted == SQLITE_LOCK_NONE && --holders_ == 0) {
    level_ = SQLITE_LOCK_NONE;
    DropKeepAwake();
  }
}

void FileLock::DropKeepAwake() {
  if (std::exchange(kept_awake_, false)) platform::ReleaseKeepAwake();
}

}  // namespace orv::sqlite_port
