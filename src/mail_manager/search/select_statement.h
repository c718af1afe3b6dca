// The parts of a search's statement that both searches share, and the text that they answer with.
#pragma once

#include <span>
#include <string_view>

#include "mail_manager/query.h"
#include "mail_manager/search/select_record.h"

namespace orv::mail_manager {

// In a join with Mail, what stands before the columns of the table that is searched.
inline constexpr std::string_view kJoinAlias = "F.";

// A name that a join offers beside the columns of its table.
struct Aggregate {
  std::string_view name;
  std::string_view expression;
};

inline constexpr std::string_view kSeenCount = "SEEN_COUNT";
inline constexpr std::string_view kNotSeenCount = "NOT_SEEN_COUNT";

// The aggregate that is called `name`, or null.
const Aggregate* FindAggregate(std::span<const Aggregate> aggregates, std::string_view name);

void AppendSelectList(const SelectRecord& record, std::string_view alias,
                      std::span<const Aggregate> aggregates, Query& query);

// Every order but the ascending one is descending.
std::string_view getSortOrder(SortOrder order);

// Appends nothing when there is no sort key.
void AppendOrderBy(const SelectRecord& record, std::string_view alias, Query& query);

// Runs the query and makes `result` its count line, header and rows; a failure leaves it empty.
[[nodiscard]] MsgsResult RunSearch(const Query& query, const SelectRecord& record,
                                   SqliteWrapper& wrapper, oyl::OylString& result);

}  // namespace orv::mail_manager
