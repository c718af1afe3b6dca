// The VFS through which SQLite reaches the platform's files, clock and delays. File names are
// device paths.
#pragma once

#include <sqlite3.h>

namespace orv::sqlite_port {

inline constexpr char kVfsName[] = "tiq8";

// A flag of xOpen: the process is kept awake while it has the file locked.
inline constexpr int kOpenKeepAwake = 0x10000000;
// sqlite3_open_v2() drops that flag on its way to the VFS. This file control, which takes no
// argument, does the same for a file that is open.
inline constexpr int kFileControlKeepAwake = kOpenKeepAwake;

// Registers the VFS as the default one.
int sqlite3_os_init();
// Unmounts the temporary area, if a temporary file had it mounted.
int sqlite3_os_end();

}  // namespace orv::sqlite_port
