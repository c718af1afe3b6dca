#include "mail_client/operations/message_queries.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "mail_client/store/message_criteria.h"
#include "mail_client/store/message_row.h"
#include "mail_client/store/search.h"

namespace orv::mail_client {
namespace {

// An array as a caller passes it.
template <typename T>
struct CallerArray {
  bool IsMissing() const { return items == nullptr && count > 0; }
  std::span<const T> span() const { return {items, static_cast<size_t>(std::max(count, 0))}; }

  const T* items;
  int32_t count;
};

struct Listing {
  const char* group_id;
  Window window;
  int32_t limit;
  int32_t offset;
  CallerArray<MailSortKey> sort_keys;
  CallerArray<MailParamEntry> filters;
};

void LeaveOutDeleted(Search& search) { search.Where("Deleted", Search::Operator::kEqual, "0"); }

int32_t RunListing(ClientState& client, const Listing& listing, Search& search) {
  search.Page(listing.limit, listing.offset);
  if (const int32_t error = AddSortKeys(client.session, listing.sort_keys.span(), search)) {
    return error;
  }
  LeaveOutDeleted(search);
  if (listing.group_id != nullptr) {
    search.Where("GroupId", Search::Operator::kEqual, listing.group_id);
  }
  const int32_t result = AddFilters(client, listing.filters.span(), QueryKind::kListing, search);
  return result == kOk ? search.Run(listing.window) : result;
}

int32_t QueryMessagesInfo(ClientState& client, Replier& replier, uint32_t session,
                          const Listing& listing) {
  if (!client.IsSession(session)) return kErrBadSession;
  if (listing.limit < 0 || listing.offset < 0 || listing.sort_keys.IsMissing() ||
      listing.filters.IsMissing()) {
    return kErrBadArgument;
  }
  Search search(client.session, Search::Table::kMail, MessageColumns(client.session));
  if (const int32_t error = RunListing(client, listing, search)) return error;

  replier.CountFrom(listing.offset);
  MailMessageInfo info;
  for (MessageRow row; search.NextRow(row);) {
    client.ResetArena();
    if (const int32_t error = SummariseRow(client, row, info)) return error;
    replier.SendItem(&info, sizeof(info));
  }
  return kOk;
}

int32_t QueryMessageCount(ClientState& client, const Window& window,
                          const CallerArray<MailParamEntry>& filters) {
  if (filters.IsMissing()) return kErrBadArgument;
  Search search(client.session, Search::Table::kMail, Search::kCountColumn);
  LeaveOutDeleted(search);
  if (const int32_t error = AddFilters(client, filters.span(), QueryKind::kCount, search)) {
    return error;
  }
  if (const int32_t error = search.Run(window)) return error;
  return NumberIn(search.NextValue());
}

}  // namespace

FinalReply ExecGetMessagesInfo(ClientState& client, Replier& replier, uint32_t session,
                               int32_t limit, int32_t offset, const MailSortKey* sort_keys,
                               int32_t sort_key_count, const MailParamEntry* filters,
                               int32_t filter_count) {
  return ExecGetMessagesInfoEx(client, replier, session, 0, nullptr, limit, offset, sort_keys,
                               sort_key_count, filters, filter_count);
}

FinalReply ExecGetMessagesInfoEx(ClientState& client, Replier& replier, uint32_t session,
                                 int32_t relative_count, const char* relative_uid, int32_t limit,
                                 int32_t offset, const MailSortKey* sort_keys,
                                 int32_t sort_key_count, const MailParamEntry* filters,
                                 int32_t filter_count) {
  return QueryMessagesInfo(client, replier, session,
                           {nullptr,
                            {relative_count, relative_uid},
                            limit,
                            offset,
                            {sort_keys, sort_key_count},
                            {filters, filter_count}});
}

FinalReply ExecGetGroupMessagesInfo(ClientState& client, Replier& replier, uint32_t session,
                                    const char* group_id, int32_t limit, int32_t offset,
                                    const MailSortKey* sort_keys, int32_t sort_key_count,
                                    const MailParamEntry* filters, int32_t filter_count) {
  return ExecGetGroupMessagesInfoEx(client, replier, session, group_id, 0, nullptr, limit, offset,
                                    sort_keys, sort_key_count, filters, filter_count);
}

FinalReply ExecGetGroupMessagesInfoEx(ClientState& client, Replier& replier, uint32_t session,
                                      const char* group_id, int32_t relative_count,
                                      const char* relative_uid, int32_t limit, int32_t offset,
                                      const MailSortKey* sort_keys, int32_t sort_key_count,
                                      const MailParamEntry* filters, int32_t filter_count) {
  if (!client.session.IsNetworkAccount()) return kErrBadSession;
  return QueryMessagesInfo(client, replier, session,
                           {group_id,
                            {relative_count, relative_uid},
                            limit,
                            offset,
                            {sort_keys, sort_key_count},
                            {filters, filter_count}});
}

int32_t ExecGetMessageCount(ClientState& client, uint32_t session, const MailParamEntry* filters,
                            int32_t filter_count) {
  return ExecGetMessageCountEx(client, session, 0, nullptr, filters, filter_count);
}

int32_t ExecGetMessageCountEx(ClientState& client, uint32_t session, int32_t relative_count,
                              const char* relative_uid, const MailParamEntry* filters,
                              int32_t filter_count) {
  if (!client.IsSession(session)) return kErrBadSession;
  return QueryMessageCount(client, {relative_count, relative_uid}, {filters, filter_count});
}

int32_t ExecGetMessageInfo(ClientState& client, uint32_t session, const char* uid,
                           MailMessageInfo* info) {
  if (!client.IsSession(session)) return kErrBadSession;
  if (!IsSearchableUid(uid)) return kErrBadUid;
  if (info == nullptr) return kErrBadArgument;
  Search search(client.session, Search::Table::kMail, MessageColumns(client.session));
  search.Page(1, 0);
  if (const int32_t error = AddSortKeys(client.session, {}, search)) return error;
  LeaveOutDeleted(search);
  search.Where("UID", Search::Operator::kEqual, uid);
  if (const int32_t error = search.Run()) return error;
  const std::string_view found = search.rows();
  if (found.empty()) return kOk;

  // The summary points into the row, which therefore has to outlive the search.
  client.ResetArena();
  char* held = client.arena.Hold(found.size());
  if (held == nullptr) return kErrNoMemory;
  std::copy(found.begin(), found.end(), held);
  MessageRow row;
  NextCsvField(held, row);
  return SummariseRow(client, row, *info);
}

int32_t ExecMessageExists(ClientState& client, uint32_t session, const char* uid) {
  if (!client.IsSession(session) || !IsSearchableUid(uid)) return 0;
  return HasRow(client.session, Search::Table::kMail, "UID", uid) ? 1 : 0;
}

}  // namespace orv::mail_client
