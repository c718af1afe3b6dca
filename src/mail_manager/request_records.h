// The records in which a caller says what it wants from the store. Start from a zero-filled one: a
// list ends at its first entry whose first text is empty.
//
// Column names and select expressions become SQL as they stand, so they must be the caller's own
// constants. Accounts, UIDs and condition values are bound, and may come from anywhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "mail_manager/codes.h"
#include "oyl/text/fixed_text.h"

namespace orv::mail_manager {

enum class Table : int32_t { kMail = 0, kFolder, kConfigure, kAutoDistribute, kGroup };

enum class Operator : int32_t {
  kEqual = 0,
  kNotEqual,
  kLike,     // The value is anywhere in the text.
  kLikeTop,  // It begins the text.
  kLikeEnd,  // It ends the text.
  kNotLike,
  kIs,     // The column is NULL; the value is ignored.
  kIsNot,  // It is not.
  kGreater,
  kGreaterOrEqual,
  kLess,
  kLessOrEqual,
};

enum class SortOrder : int32_t { kAscending = 0, kDescending = 1 };

enum class OutputMode : int32_t { kPath = 0, kContents = 1 };

inline constexpr size_t kMaxSelectColumns = 25;
inline constexpr size_t kMaxConditionGroups = 10;
inline constexpr size_t kMaxGroupConditions = 10;
inline constexpr size_t kMaxSortKeys = 3;

using AccountText = oyl::FixedText<516>;  // Empty: any account.
using UidText = oyl::FixedText<72>;
using ColumnText = oyl::FixedText<32>;

// The column may also be "Flags." and one of SEEN, DELETED, NEW, FLAGGED, ANSWERED, FORWARDED,
// DRAFT and ATTACHMENT_USED.
struct Condition {
  ColumnText column;
  Operator op;
  oyl::FixedText<292> value;
};
static_assert(sizeof(Condition) == 328 && offsetof(Condition, value) == 36);

// A row matches when, in every group, at least one condition holds.
using ConditionGroup = std::array<Condition, kMaxGroupConditions>;
using ConditionGroups = std::array<ConditionGroup, kMaxConditionGroups>;

struct SortKey {
  ColumnText column;
  SortOrder order;
};
static_assert(sizeof(SortKey) == 36);

// A search. Beside its columns, Mail offers "MIN_UID"; Folder "SEEN_COUNT" and "NOT_SEEN_COUNT";
// and Group, through orvMsgsSearchGroup(), those two and "MESSAGES_COUNT".
struct searchInfo {
  AccountText account;
  std::array<oyl::FixedText<31>, kMaxSelectColumns> select;
  ConditionGroups conditions;
  std::array<SortKey, kMaxSortKeys> sort;  // Ties keep the order in which the rows were added.
  int32_t limit;                           // 0 or less: none.
  int32_t offset;                          // Likewise. An offset needs a limit.
  Table table;
  MsgsFunction function;
};
static_assert(sizeof(searchInfo) == 34216 && offsetof(searchInfo, conditions) == 1292 &&
              offsetof(searchInfo, sort) == 34092 && offsetof(searchInfo, limit) == 34200);

// A folder selection.
struct sfInfo {
  AccountText account;
  oyl::FixedText<256> folderName;
  oyl::FixedText<256> password;
  MsgsFunction function;
};
static_assert(sizeof(sfInfo) == 1032 && offsetof(sfInfo, password) == 772);

// Values of getInfo::part.
inline constexpr char kPartAll[] = "ALL";
inline constexpr char kPartHeader[] = "HEADER";
inline constexpr char kPartBody[] = "BODY";

// A message read.
struct getInfo {
  AccountText account;
  UidText uid;
  oyl::FixedText<24> part;
  OutputMode outputMode;
  MsgsFunction function;
};
static_assert(sizeof(getInfo) == 620 && offsetof(getInfo, outputMode) == 612);

// A position query.
struct guoInfo {
  AccountText account;
  UidText uid;
  ConditionGroups conditions;
  SortKey sort;
  MsgsFunction function;
};
static_assert(sizeof(guoInfo) == 33428 && offsetof(guoInfo, conditions) == 588 &&
              offsetof(guoInfo, sort) == 33388);

}  // namespace orv::mail_manager
