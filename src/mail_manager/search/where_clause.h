// Conditions as SQL.
#pragma once

#include <string_view>

#include "mail_manager/query.h"
#include "mail_manager/search/select_record.h"

namespace orv::mail_manager {

// The two searches write their conditions alike, except for this.
enum class Dialect {
  kManager,  // An empty value is '', and a FolderName of "inbox" in any case is "INBOX".
  kCommon,   // An empty value is NULL.
};

struct WhereStyle {
  Dialect dialect;
  std::string_view alias = {};  // Goes before each column.
  bool where_already = false;   // The query has its WHERE, so the clause starts with AND.
};

// Appends the clause, or nothing when there is neither an account nor a group. Answers kSuccess,
// kInvalidArgument for an unknown flag, or kNotSupported for an operator that a flag does not take.
[[nodiscard]] MsgsResult createWhere(const WhereStyle& style, std::string_view account,
                                     const ComparisonGroups& groups, Query& query);

// The name under which a folder is stored: the inbox is "INBOX" however its letters are cased.
std::string_view StoredFolderName(std::string_view name);

}  // namespace orv::mail_manager
