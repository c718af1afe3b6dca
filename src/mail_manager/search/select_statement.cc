#include "mail_manager/search/select_statement.h"

#include <algorithm>
#include <utility>

#include "mail_manager/csv.h"

namespace orv::mail_manager {
namespace {

// In place, so that the heap need not hold the rows twice.
bool Prepend(std::string_view head, oyl::OylString& text) {
  const size_t size = text.size();
  if (!text.Resize(head.size() + size)) return false;
  std::copy_backward(text.data(), text.data() + size, text.data() + text.size());
  head.copy(text.data(), head.size());
  return true;
}

}  // namespace

const Aggregate* FindAggregate(std::span<const Aggregate> aggregates, std::string_view name) {
  for (const Aggregate& aggregate : aggregates) {
    if (aggregate.name == name) return &aggregate;
  }
  return nullptr;
}

void AppendSelectList(const SelectRecord& record, std::string_view alias,
                      std::span<const Aggregate> aggregates, Query& query) {
  query << "SELECT ";
  Separator comma(",");
  for (const std::string_view name : record.select) {
    query << comma.Next();
    if (const Aggregate* aggregate = FindAggregate(aggregates, name)) {
      query << aggregate->expression << " AS " << name;
    } else {
      query << alias << name;
    }
  }
}

std::string_view getSortOrder(SortOrder order) {
  return order == SortOrder::kAscending ? "ASC" : "DESC";
}

void AppendOrderBy(const SelectRecord& record, std::string_view alias, Query& query) {
  if (record.sort.empty()) return;
  query << " ORDER BY ";
  Separator comma(",");
  for (const Ordering& key : record.sort) {
    query << comma.Next() << alias << key.column << ' ' << getSortOrder(key.order);
  }
}

MsgsResult RunSearch(const Query& query, const SelectRecord& record, SqliteWrapper& wrapper,
                     oyl::OylString& result) {
  result.Clear();
  Rows rows;
  const MsgsResult outcome = query.Run(wrapper, Escape::kCsv, rows);
  if (outcome != MsgsResult::kSuccess) return outcome;

  oyl::TextBuilder head;
  head << "COUNT " << rows.count << kLineEnd;
  Separator comma(",");
  for (const std::string_view name : record.select) head << comma.Next() << name;
  head << kLineEnd;
  if (!head.ok() || !Prepend(head.view(), rows.text)) return MsgsResult::kNoMemory;
  result = std::move(rows.text);
  return MsgsResult::kSuccess;
}

}  // namespace orv::mail_manager
