#include "mail_manager/sqlite_wrapper.h"

#include <memory>
#include <utility>

#include "mail_manager/csv.h"
#include "mail_manager/diagnostics.h"
#include "sqlite_port/engine.h"
#include "sqlite_port/vfs.h"

namespace orv::mail_manager {
namespace {

constexpr int kBusyPauseMs = 500;

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Answers the first result of `attempt` that is not SQLITE_BUSY.
template <typename Attempt>
int WaitWhileBusy(Attempt attempt) {
  for (;;) {
    const int result = attempt();
    if (result != SQLITE_BUSY) return result;
    sqlite3_sleep(kBusyPauseMs);
  }
}

// For a statement that has no parameters and no rows.
bool Execute(sqlite3* db, const char* sql) {
  return SQLITE_OK == WaitWhileBusy([&] {
           const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
           if (result != SQLITE_OK) ORV_MSGS_ERROR("SQL error: %s", sqlite3_errmsg(db));
           return result;
         });
}

void DiagnoseFailure(sqlite3* db, int result) {
  ORV_MSGS_ERROR("SQL error: %s", sqlite3_errmsg(db));
  ORV_MSGS_ERROR("return code: %d", result);
  ORV_MSGS_ERROR("error code: %d", sqlite3_errcode(db));
  ORV_MSGS_ERROR("ex error code: %d", sqlite3_extended_errcode(db));
}

// Compiling reads the schema, and so can find the database busy. Null on failure.
Statement Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  const int result = WaitWhileBusy([&] {
    return sqlite3_prepare(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  });
  if (result != SQLITE_OK) ORV_MSGS_ERROR("sqlite3_prepare() failed. ret=%d", result);
  return Statement(statement);
}

bool Bind(sqlite3_stmt* statement, std::span<const oyl::OylString> binds) {
  int index = 0;
  for (const oyl::OylString& text : binds) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): SQLITE_TRANSIENT is such a cast.
    const int result = sqlite3_bind_text(statement, ++index, text.c_str(), -1, SQLITE_TRANSIENT);
    if (result != SQLITE_OK) {
      ORV_MSGS_ERROR("SQL error: sqlite3_bind_text(%s) failed.", text.c_str());
      DiagnoseFailure(sqlite3_db_handle(statement), result);
      return false;
    }
  }
  return true;
}

bool AppendColumn(sqlite3_stmt* statement, int column, Escape escape, oyl::OylString& text) {
  const int type = sqlite3_column_type(statement, column);
  if (type == SQLITE_NULL || type == SQLITE_BLOB) return true;
  // Null only when there was no memory for the text.
  const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (value == nullptr) return false;
  return escape == Escape::kCsv ? csvEscape(value, text) : text.Append(value);
}

bool AppendRow(sqlite3_stmt* statement, Escape escape, Rows& rows) {
  if (rows.count++ > 0 && !rows.text.Append(kLineEnd)) return false;
  const int columns = sqlite3_column_count(statement);
  for (int column = 0; column < columns; ++column) {
    if (column > 0 && !rows.text.Append(",")) return false;
    if (!AppendColumn(statement, column, escape, rows.text)) return false;
  }
  return true;
}

int Step(sqlite3_stmt* statement) {
  const int result = sqlite3_step(statement);
  switch (result) {
    case SQLITE_ROW:
      tracePrint("sqlite3_step [SQLITE_ROW]");
      break;
    case SQLITE_DONE:
      tracePrint("sqlite3_step [SQLITE_DONE]");
      break;
    case SQLITE_BUSY:
      tracePrint("sqlite3_step [SQLITE_BUSY]");
      break;
    case SQLITE_ERROR:
    case SQLITE_MISUSE:
      tracePrint("sqlite3_step [SQLITE_ERROR or SQLITE_MISUSE]");
      break;
    default:
      tracePrint("sqlite3_step [%d]", result);
  }
  return result;
}

bool CollectRows(sqlite3_stmt* statement, Escape escape, Rows& rows) {
  for (;;) {
    const int result = WaitWhileBusy([&] { return Step(statement); });
    if (result == SQLITE_DONE) return true;
    if (result != SQLITE_ROW) {
      DiagnoseFailure(sqlite3_db_handle(statement), result);
      return false;
    }
    if (!AppendRow(statement, escape, rows)) return false;
  }
}

}  // namespace

bool SqliteWrapper::open(std::string_view path) {
  // For an empty path SQLite would make up a temporary database.
  if (db_ != nullptr || path.empty() || !sqlite_port::IsSqliteStarted()) return false;
  oyl::OylString name;
  if (!name.Assign(path)) return false;
  const int result = sqlite3_open_v2(name.c_str(), &db_,
                                     SQLITE_OPEN_READONLY | sqlite_port::kOpenKeepAwake, nullptr);
  if (result != SQLITE_OK) {
    ORV_MSGS_ERROR("SqliteWrapper::open() Can't open database: %s <ErrorCode=%d(0x%X)>",
                   sqlite3_errmsg(db_), result, result);
    sqlite3_close(std::exchange(db_, nullptr));
    return false;
  }
  sqlite3_file_control(db_, nullptr, sqlite_port::kFileControlKeepAwake, nullptr);
  path_ = std::move(name);
  page_cache_limited_ = false;
  tracePrint("---[SQLite Information]---");
  tracePrint("LibVersion=%s", sqlite3_libversion());
  tracePrint("SourceID=%s", sqlite3_sourceid());
  return true;
}

bool SqliteWrapper::close() {
  if (db_ == nullptr) return false;
  if (IsTransactionBegun()) rollback();
  if (const int result = sqlite3_close(db_); result != SQLITE_OK) {
    ORV_MSGS_ERROR("SqliteWrapper::close() <ErrorCode=%d(0x%X)>", result, result);
    return false;
  }
  db_ = nullptr;
  return true;
}

void SqliteWrapper::rollback() {
  if (IsTransactionBegun()) {
    Execute(db_, "ROLLBACK");
  } else {
    ORV_MSGS_ERROR("The transaction is not begun.");
  }
}

bool SqliteWrapper::executeQuery(sqlite3_stmt* statement, std::string_view sql,
                                 std::span<const oyl::OylString> binds, Escape escape, Rows& rows) {
  if (db_ == nullptr) return false;
  rows = {};
  if (!LimitPageCache()) return false;

  Statement compiled;
  if (statement == nullptr) {
    tracePrint("in_stmt == NULL");
    compiled = Prepare(db_, sql);
    if (compiled == nullptr) return false;
    statement = compiled.get();
  }
  sqlite3_reset(statement);
  if (Bind(statement, binds) && CollectRows(statement, escape, rows)) return true;
  ORV_MSGS_ERROR("SQL [%.*s]", static_cast<int>(sql.size()), sql.data());
  // A statement that stopped between two rows still has the database locked.
  sqlite3_reset(statement);
  return false;
}

bool SqliteWrapper::IsTransactionBegun() const {
  return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

// Waits for the first query, because it reads the database and open() must not.
bool SqliteWrapper::LimitPageCache() {
  if (!page_cache_limited_) page_cache_limited_ = Execute(db_, sqlite_port::kLimitPageCacheSql);
  return page_cache_limited_;
}

}  // namespace orv::mail_manager
