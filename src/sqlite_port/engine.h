// Starts and stops the module's own SQLite. In between, its files, mutexes and memory are those of
// this folder. The two calls can alternate any number of times, on one thread at a time.
#pragma once

#include <sqlite3.h>

namespace orv::sqlite_port {

// Limits a connection's page cache, and its sorts in memory, to 256 KiB. SQLite has no setting that
// does so for all connections, so each runs this before its first query.
inline constexpr char kLimitPageCacheSql[] = "PRAGMA cache_size=-256";

// Needs the global heap. A failure leaves SQLite stopped; a repeated call changes nothing.
[[nodiscard]] bool StartSqlite();

// Every connection must be closed. Does nothing while SQLite is stopped.
void StopSqlite();

// While this is false SQLite must not be called: it would start by itself, on the host's files.
bool IsSqliteStarted();

}  // namespace orv::sqlite_port
