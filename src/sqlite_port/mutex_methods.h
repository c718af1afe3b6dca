// SQLite's mutexes, on the kernel's lightweight mutexes.
#pragma once

#include <sqlite3.h>

namespace orv::sqlite_port {

// The method table. Its dynamic mutexes live on the global heap.
const sqlite3_mutex_methods* sqlite3DefaultMutex();

// Guards what this folder keeps for the whole process. Taken before the mutex of a file.
inline sqlite3_mutex* MainMutex() { return sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_MAIN); }

// Holds one of SQLite's mutexes for its own life.
class [[nodiscard]] MutexGuard {
 public:
  explicit MutexGuard(sqlite3_mutex* mutex) : mutex_(mutex) { sqlite3_mutex_enter(mutex_); }
  MutexGuard(const MutexGuard&) = delete;
  MutexGuard& operator=(const MutexGuard&) = delete;
  ~MutexGuard() { sqlite3_mutex_leave(mutex_); }

 private:
  sqlite3_mutex* const mutex_;
};

}  // namespace orv::sqlite_port
