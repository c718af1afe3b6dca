#include "service/storage/database.h"

#include <sqlite3.h>

#include "service/failure.h"

namespace orv::service {
namespace {

// How long a commit waits for another process to finish reading.
constexpr int kBusyTimeoutMs = 10'000;

void Check(sqlite3* connection, int result) {
  if (result == SQLITE_OK) return;
  const char* file = sqlite3_db_filename(connection, "main");
  throw Failure(std::string(file ? file : "database") + ": " + sqlite3_errmsg(connection));
}

}  // namespace

Rows::Rows(sqlite3_stmt* statement) : statement_(statement, sqlite3_reset) {}

bool Rows::Next() {
  const int result = sqlite3_step(statement_.get());
  if (result == SQLITE_ROW) return true;
  if (result != SQLITE_DONE) Check(sqlite3_db_handle(statement_.get()), result);
  return false;
}

int64_t Rows::Integer(int column) const { return sqlite3_column_int64(statement_.get(), column); }

std::string Rows::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_.get(), column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::vector<std::string> Rows::Texts() {
  std::vector<std::string> texts;
  while (Next()) texts.push_back(Text(0));
  return texts;
}

void Rows::Bind(int position, int64_t value) {
  Check(sqlite3_db_handle(statement_.get()), sqlite3_bind_int64(statement_.get(), position, value));
}

void Rows::Bind(int position, std::string_view value) {
  const char* text = value.empty() ? "" : value.data();  // A null pointer would bind NULL.
  Check(sqlite3_db_handle(statement_.get()),
        sqlite3_bind_text(statement_.get(), position, text, static_cast<int>(value.size()),
                          SQLITE_TRANSIENT));
}

Database::Database(const std::string& path) : connection_(nullptr, sqlite3_close) {
  sqlite3* connection = nullptr;
  const int result =
      sqlite3_open_v2(path.c_str(), &connection,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  connection_.reset(connection);
  if (result != SQLITE_OK) throw Failure(path + ": " + sqlite3_errstr(result));
  sqlite3_busy_timeout(connection, kBusyTimeoutMs);
  // The clients' SQLite has no shared memory, which a write-ahead log would need.
  RunScript("PRAGMA journal_mode = DELETE");
  // 32 MiB, which holds the indexes of 100,000 messages: a batch touches them all over.
  RunScript("PRAGMA cache_size = -32768");
}

void Database::RunScript(const char* sql) {
  Check(connection_.get(), sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr));
}

void Database::Transact(const std::function<void()>& work) {
  Run("BEGIN IMMEDIATE");
  try {
    work();
    Run("COMMIT");
  } catch (...) {
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

sqlite3_stmt* Database::Compiled(const char* sql) {
  if (const auto known = statements_.find(sql); known != statements_.end()) {
    return known->second.get();
  }
  sqlite3_stmt* statement = nullptr;
  Check(connection_.get(), sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr));
  return statements_.emplace(sql, Statement(statement, sqlite3_finalize)).first->second.get();
}

}  // namespace orv::service
