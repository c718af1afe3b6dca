#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "mail_client/results.h"
#include "mail_client/state/session.h"
#include "mail_manager/csv.h"
#include "mail_manager/msg_search.h"
#include "oyl/memory/unique_ptr.h"

namespace orv::mail_client {

// Splits one row of a result text in place, and answers where the next one starts.
inline char* NextCsvField(char* row, std::span<const char*> fields) {
  return mail_manager::parseCsvLine(row, fields);
}

// Confines a search to the `count` messages that arrived after the message `uid` or, when `count`
// is negative, before it.
struct Window {
  int32_t count = 0;
  const char* uid = nullptr;
};

// One search of a session's account in the local store. The first thing that goes wrong while it is
// put together is what Run() answers: kErrBadArgument for what the record cannot hold.
class Search {
 public:
  using Operator = mail_manager::Operator;
  using Table = mail_manager::Table;
  static constexpr const char* kCountColumn[] = {"COUNT(*)"};

  // Column names, here and below, are constants.
  Search(const Session& session, Table table, std::span<const char* const> columns);
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  ~Search();

  // Adds a group of conditions, of which a row must meet one.
  void Where(const char* column, Operator op, std::string_view value);
  // Adds to the last group.
  void Or(const char* column, Operator op, std::string_view value);
  // Replaces the last condition.
  void Instead(const char* column, Operator op, std::string_view value);

  void SortBy(const char* column, mail_manager::SortOrder order);
  void Page(int32_t limit, int32_t offset);

  [[nodiscard]] int32_t Run(const Window& window = {});
  // The search of Table::kGroup that also counts each group's messages.
  [[nodiscard]] int32_t RunOverGroups(const Window& window);
  // Whether the failure was the store's, rather than a bad argument or a lack of memory.
  bool store_failed() const { return store_failed_; }

  // The rows that NextRow() has not split yet.
  std::string_view rows() const { return next_row_ == nullptr ? "" : next_row_; }
  // False after the last row. The fields live as long as the search; a missing one is null.
  bool NextRow(std::span<const char*> fields);
  // The first field of the next row; empty without one.
  const char* NextValue();

 private:
  void Fail(int32_t error);
  void CheckWindow(const Window& window);
  int32_t Accept(mail_manager::MsgsResult result);

  const mail_manager::MsgsHandle store_;
  const oyl::UniquePtr<mail_manager::searchInfo> info_;
  int32_t error_ = kOk;
  bool store_failed_ = false;
  size_t groups_ = 0;
  size_t conditions_ = 0;  // Of the last group.
  size_t sort_keys_ = 0;
  char* next_row_ = nullptr;
};

// Whether `uid` is a text, not empty, that a condition can hold.
bool IsSearchableUid(const char* uid);

// Whether a row of `table` has `value` in `column`. False also when the search fails.
bool HasRow(const Session& session, Search::Table table, const char* column,
            std::string_view value);

}  // namespace orv::mail_client
