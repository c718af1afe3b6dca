// The system's shared SQLite, with its default VFS and allocator, as a yardstick. It is loaded at
// run time, which keeps it apart from the store's own copy in the same process.
#pragma once

#include <dlfcn.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orv::bench {

class StockSqlite {
 public:
  // Runs one statement on a new read-only connection and answers its rows: columns separated by
  // ",", rows by CR LF. Throws when it fails.
  std::string Query(const std::string& path, const std::string& sql,
                    const std::vector<std::string>& binds) const {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    open_(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    prepare_(db, sql.c_str(), -1, &statement, nullptr);
    int index = 0;
    for (const std::string& text : binds) {
      bind_(statement, ++index, text.c_str(), -1, SQLITE_STATIC);
    }

    std::string rows;
    int result = SQLITE_OK;
    while ((result = step_(statement)) == SQLITE_ROW) {
      if (!rows.empty()) rows += "\r\n";
      for (int column = 0, count = column_count_(statement); column < count; ++column) {
        if (column > 0) rows += ',';
        if (const auto* text = text_(statement, column)) {
          rows += reinterpret_cast<const char*>(text);
        }
      }
    }
    finalize_(statement);
    close_(db);
    if (result != SQLITE_DONE) throw std::runtime_error("stock SQLite failed on " + sql);
    return rows;
  }

 private:
  template <typename Function>
  static Function* Load(const char* name) {
    static void* const library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
    void* symbol = library != nullptr ? dlsym(library, name) : nullptr;
    if (symbol == nullptr) throw std::runtime_error(dlerror());
    return reinterpret_cast<Function*>(symbol);
  }

#define ORV_STOCK_FUNCTION(member, name) decltype(name)* const member = Load<decltype(name)>(#name)
  ORV_STOCK_FUNCTION(open_, sqlite3_open_v2);
  ORV_STOCK_FUNCTION(prepare_, sqlite3_prepare);
  ORV_STOCK_FUNCTION(bind_, sqlite3_bind_text);
  ORV_STOCK_FUNCTION(step_, sqlite3_step);
  ORV_STOCK_FUNCTION(column_count_, sqlite3_column_count);
  ORV_STOCK_FUNCTION(text_, sqlite3_column_text);
  ORV_STOCK_FUNCTION(finalize_, sqlite3_finalize);
  ORV_STOCK_FUNCTION(close_, sqlite3_close);
#undef ORV_STOCK_FUNCTION
};

}  // namespace orv::bench
