#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "oyl/text/oyl_string.h"

namespace orv::mail_manager {

// Whether text values are written as CSV fields or as they stand.
enum class Escape { kNone, kCsv };

// What a query found: columns separated by ",", rows by CR LF. A NULL or a BLOB is an empty field.
struct Rows {
  oyl::OylString text;
  int32_t count = 0;
};

// One read-only connection to a database, for one thread at a time. The process is kept awake while
// the connection has its database locked.
class SqliteWrapper {
 public:
  SqliteWrapper() = default;
  SqliteWrapper(const SqliteWrapper&) = delete;
  SqliteWrapper& operator=(const SqliteWrapper&) = delete;
  ~SqliteWrapper() { close(); }

  // Fails, changing nothing, for an empty path, while a connection is open and while the store is
  // not initialised.
  bool open(std::string_view path);
  // Rolls an open transaction back. False when there is no connection, or it stays open because a
  // statement of the caller's is still alive.
  bool close();
  void rollback();

  // Runs one statement with `binds` as its parameters, waiting for as long as the database is busy.
  // Without a connection `rows` stays as it is; after any other failure it holds what came before.
  [[nodiscard]] bool executeQuery(std::string_view sql, std::span<const oyl::OylString> binds,
                                  Escape escape, Rows& rows) {
    return executeQuery(nullptr, sql, binds, escape, rows);
  }
  // A `statement` that is not null is reset and run in place of `sql`, and stays the caller's.
  [[nodiscard]] bool executeQuery(sqlite3_stmt* statement, std::string_view sql,
                                  std::span<const oyl::OylString> binds, Escape escape, Rows& rows);

  // Null while closed.
  sqlite3* db() const { return db_; }
  // The path that was opened last.
  const oyl::OylString& path() const { return path_; }

 private:
  bool IsTransactionBegun() const;
  bool LimitPageCache();

  sqlite3* db_ = nullptr;
  oyl::OylString path_;
  bool page_cache_limited_ = false;
};

}  // namespace orv::mail_manager
