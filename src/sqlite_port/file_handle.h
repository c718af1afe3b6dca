// A file as SQLite holds it, and the methods behind it.
#pragma once

#include <sqlite3.h>

#include "sqlite_port/open_file_node.h"
#include "sqlite_port/platform_path.h"

namespace orv::sqlite_port {

struct FileHandle : sqlite3_file {
  OpenFileNode* node;  // Null once closed.
  int lock_level;
};

// Opens `path` with SQLite's `flags`. A failure, SQLITE_NOMEM or SQLITE_CANTOPEN, leaves the handle
// without methods.
[[nodiscard]] int OpenFileHandle(const PlatformPath& path, int flags, FileHandle& handle);

}  // namespace orv::sqlite_port
