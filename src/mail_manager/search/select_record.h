// A search in the form from which its SQL is built.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mail_manager/request_records.h"
#include "oyl/memory/vector.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_manager {

inline constexpr std::string_view kMailTable = "Mail";
inline constexpr std::string_view kFolderTable = "Folder";
inline constexpr std::string_view kGroupTable = "Group";

inline constexpr std::string_view kUidColumn = "UID";
inline constexpr std::string_view kFolderIdColumn = "FolderID";

// What the UIDs of messages that stand in for a folder contain.
inline constexpr std::string_view kFolderUidMark = "F ID";

struct Comparison {
  std::string_view column;
  Operator op;
  std::string_view value;
};

// The comparisons of a group are joined by OR, the groups by AND.
using ComparisonGroups = oyl::Vector<oyl::Vector<Comparison>>;

struct Ordering {
  std::string_view column;
  SortOrder order;
};

// Its views point into the request record and the session from which it was made.
struct SelectRecord {
  static constexpr int32_t kNone = -1;

  std::string_view account;
  oyl::Vector<oyl::OylString> select;
  ComparisonGroups conditions;
  oyl::Vector<Ordering> sort;
  int32_t limit = kNone;
  int32_t offset = kNone;
  std::string_view table;
  MsgsFunction function = MsgsFunction::kConnection;
};

// The value of the last condition on FolderID, if there is one.
std::optional<std::string_view> FolderIdOf(const ComparisonGroups& groups);

}  // namespace orv::mail_manager
