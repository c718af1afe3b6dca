// The files that this process has open through the VFS.
#pragma once

#include <sqlite3.h>

#include <cstdint>

#include "platform/files.h"
#include "sqlite_port/file_lock.h"
#include "sqlite_port/platform_path.h"

namespace orv::sqlite_port {

// One descriptor and one lock, shared by all handles of a path. Any thread may attach and detach;
// file() and lock() are for the holder of mutex(), who must not then wait for SQLite's main mutex.
class OpenFileNode {
 public:
  // Gives `node` the node of `path`, opening the file with the platform's `flags` if it is not open
  // yet, or not for writing. Answers SQLITE_OK, SQLITE_NOMEM or SQLITE_CANTOPEN; the last also for
  // a file that is open exclusively.
  [[nodiscard]] static int Attach(const PlatformPath& path, uint32_t flags, OpenFileNode*& node);
  // Undoes one Attach(). The last closes the file, answering SQLITE_IOERR if that fails.
  static int Detach(OpenFileNode* node);

  // For Attach() alone.
  OpenFileNode(const PlatformPath& path, uint32_t flags) : path_(path), flags_(flags) {}
  OpenFileNode(const OpenFileNode&) = delete;
  OpenFileNode& operator=(const OpenFileNode&) = delete;
  ~OpenFileNode() { sqlite3_mutex_free(mutex_); }

  sqlite3_mutex* mutex() const { return mutex_; }
  platform::File& file() { return file_; }
  FileLock& lock() { return lock_; }

 private:
  static int Create(const PlatformPath& path, uint32_t flags, OpenFileNode*& node);
  bool Admit(uint32_t flags);

  const PlatformPath path_;
  sqlite3_mutex* const mutex_ = sqlite3_mutex_alloc(SQLITE_MUTEX_FAST);
  platform::File file_;
  FileLock lock_{file_};

  // Guarded by SQLite's main mutex.
  uint32_t flags_;
  int references_ = 0;
  OpenFileNode* next_ = nullptr;
};

}  // namespace orv::sqlite_port
