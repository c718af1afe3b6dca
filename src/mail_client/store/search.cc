#include "mail_client/store/search.h"

#include "oyl/text/ascii.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_client {

using mail_manager::MsgsResult;

Search::Search(const Session& session, Table table, std::span<const char* const> columns)
    : store_(session.store.get()), info_(oyl::MakeUnique<mail_manager::searchInfo>()) {
  if (!info_) {
    Fail(kErrFailed);
    return;
  }
  info_->account.AssignCut(session.account_text.view());
  info_->function = StoreKindOf(session.account);
  info_->table = table;
  for (size_t i = 0; i < columns.size(); ++i) info_->select[i].AssignCut(columns[i]);
}

Search::~Search() { mail_manager::orvMsgsFreeResult(store_); }

void Search::Fail(int32_t error) {
  if (error_ == kOk) error_ = error;
}

void Search::Where(const char* column, Operator op, std::string_view value) {
  ++groups_;
  conditions_ = 0;
  Or(column, op, value);
}

void Search::Or(const char* column, Operator op, std::string_view value) {
  ++conditions_;
  Instead(column, op, value);
}

void Search::Instead(const char* column, Operator op, std::string_view value) {
  if (groups_ > mail_manager::kMaxConditionGroups ||
      conditions_ > mail_manager::kMaxGroupConditions) {
    Fail(kErrBadArgument);
  }
  if (error_ != kOk) return;
  mail_manager::Condition& condition = info_->conditions[groups_ - 1][conditions_ - 1];
  condition.column.AssignCut(column);
  condition.op = op;
  if (!condition.value.Assign(value)) Fail(kErrBadArgument);
}

void Search::SortBy(const char* column, mail_manager::SortOrder order) {
  if (sort_keys_ == mail_manager::kMaxSortKeys) Fail(kErrBadArgument);
  if (error_ != kOk) return;
  mail_manager::SortKey& key = info_->sort[sort_keys_++];
  key.column.AssignCut(column);
  key.order = order;
}

void Search::Page(int32_t limit, int32_t offset) {
  if (error_ != kOk) return;
  info_->limit = limit;
  info_->offset = offset;
}

void Search::CheckWindow(const Window& window) {
  if (oyl::ViewOf(window.uid).size() > mail_manager::UidText::kMaxLength) Fail(kErrBadUid);
}

int32_t Search::Run(const Window& window) {
  CheckWindow(window);
  if (error_ != kOk) return error_;
  if (window.count == 0 && window.uid == nullptr) {
    return Accept(mail_manager::orvMsgsSearchDb(store_, info_.get()));
  }
  return Accept(
      mail_manager::orvMsgsSearchMailGroup(store_, info_.get(), window.count, window.uid));
}

int32_t Search::RunOverGroups(const Window& window) {
  CheckWindow(window);
  if (error_ != kOk) return error_;
  return Accept(mail_manager::orvMsgsSearchGroup(store_, info_.get(), window.count, window.uid));
}

int32_t Search::Accept(MsgsResult result) {
  if (result != MsgsResult::kSuccess) {
    store_failed_ = result != MsgsResult::kNoMemory;
    return kErrFailed;
  }
  next_row_ = mail_manager::FirstCsvRow(mail_manager::orvMsgsGetResult(store_));
  return kOk;
}

bool Search::NextRow(std::span<const char*> fields) {
  if (next_row_ == nullptr || *next_row_ == '\0') return false;
  next_row_ = NextCsvField(next_row_, fields);
  return true;
}

const char* Search::NextValue() {
  const char* field[] = {""};
  NextRow(field);
  return field[0];
}

bool IsSearchableUid(const char* uid) {
  const size_t length = oyl::ViewOf(uid).size();
  return length > 0 && length <= decltype(mail_manager::Condition::value)::kMaxLength;
}

bool HasRow(const Session& session, Search::Table table, const char* column,
            std::string_view value) {
  Search search(session, table, Search::kCountColumn);
  search.Where(column, Search::Operator::kEqual, value);
  return search.Run() == kOk && oyl::LeadingNumber(search.NextValue()) > 0;
}

}  // namespace orv::mail_client
