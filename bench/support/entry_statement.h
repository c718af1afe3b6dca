#pragma once

#include <string>
#include <vector>

#include "support/temp_device.h"

namespace orv::bench {

struct Statement {
  std::string sql;
  std::vector<std::string> binds;
};

// As the store writes it for the library's entry queries. `more` is one further condition.
inline Statement OfEntries(const std::string& select, const std::string& tail,
                           const Statement& more = {}) {
  Statement statement = {
      select +
          " FROM Mail WHERE (Deleted = ?) AND (X_GrpMsg_ZQCommunicationID = ?) AND "
          "(X_GrpMsg_MessageKind = ?) AND (To_ like ?) AND (Flags like ?) AND "
          "(X_GrpMsg_ExpiredDate = '' OR X_GrpMsg_ExpiredDate > ?) AND " +
          (more.sql.empty() ? "" : "(" + more.sql + ") AND ") + "(FolderID = ?) " + tail,
      {"0", test::kCommunicationId, "7", std::string("%") + test::kUserAddress + "%", "_____0",
       "2030-01-01T00:00:00Z", "1"}};
  statement.binds.insert(statement.binds.end() - 1, more.binds.begin(), more.binds.end());
  return statement;
}

inline Statement EntryCount(const Statement& more = {}) {
  return OfEntries("SELECT COUNT(*)", "ORDER BY ROWID ASC", more);
}

}  // namespace orv::bench
