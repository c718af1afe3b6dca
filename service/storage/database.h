// Stock SQLite, with its failures thrown as Failure.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orv::service {

// The rows of one statement. It holds a read lock until it is at its end or destroyed.
class Rows {
 public:
  // Moves to the next row, the first at first; false at the end.
  bool Next();
  int64_t Integer(int column) const;
  std::string Text(int column) const;
  // The first column of all the rows that remain.
  std::vector<std::string> Texts();

 private:
  friend class Database;

  explicit Rows(sqlite3_stmt* statement);
  void Bind(int position, int64_t value);
  void Bind(int position, std::string_view value);

  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;  // Reset, not finalised.
};

// One connection. An `sql` text is a literal: it is compiled once and known by its address, and
// outside texts reach it only as `values`.
class Database {
 public:
  // Creates the file if need be, and rolls back what a killed writer left in it.
  explicit Database(const std::string& path);

  template <typename... Values>
  [[nodiscard]] Rows Query(const char* sql, const Values&... values) {
    Rows rows(Compiled(sql));
    [[maybe_unused]] int position = 0;
    (rows.Bind(++position, values), ...);
    return rows;
  }

  template <typename... Values>
  void Run(const char* sql, const Values&... values) {
    Query(sql, values...).Next();
  }

  // Any number of statements, without values.
  void RunScript(const char* sql);

  // Commits what `work` changes, or nothing when it throws.
  void Transact(const std::function<void()>& work);

 private:
  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

  sqlite3_stmt* Compiled(const char* sql);

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
  std::unordered_map<const char*, Statement> statements_;
};

}  // namespace orv::service
