#include "mail_client/operations/synchronising.h"

#include <algorithm>
#include <bit>
#include <span>
#include <string_view>

#include "mail_client/operations/message_state.h"
#include "mail_client/operations/sessions.h"
#include "mail_client/wire/message_bodies.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_client {
namespace {

using Entry = wire::MessageListEntry;
using Page = Received<wire::ListMessagesAnswer>;

// One page of the list.
struct Batch {
  int32_t count;
  bool proceed;
  bool header_only = false;
};

constexpr bool FitsPage(int32_t count) {
  return count != 0 && count >= -wire::kMessagesPerPage && count <= wire::kMessagesPerPage;
}

constexpr bool IsDeletion(const Entry& entry) {
  return (entry.marks & (wire::kMarkGone | wire::kMarkDeleted)) != 0;
}

// Asks the server afresh how many messages there are to look at.
int32_t CountMessages(ClientState& client, wire::ListMode mode) {
  if (client.session.pop) {
    if (const int32_t error = ReopenPopSession(client)) return error;
  } else {
    client.SendKeepAlive();
    if (const int32_t error = client.SendInSession(wire::RefreshRequest{})) return error;
  }
  wire::FolderStatusRequest request = {};
  request.mode = mode;
  request.name = client.session.selected_folder;
  Received<wire::FolderStatusAnswer> answer;
  if (const int32_t error = client.SendInSession(request, answer)) return error;
  if (!answer.Has(answer.body.total)) return kErrFailed;
  client.session.remaining = answer.body.total;
  return kOk;
}

int32_t RequestPage(ClientState& client, wire::ListMode mode, int32_t count, Page& page) {
  const Session& session = client.session;
  if (session.continuation.empty()) {
    return client.SendInSession(wire::ListMessagesRequest{{}, mode, -count, session.remaining},
                                page);
  }
  return client.SendInSession(wire::ListMessagesFromRequest{{}, mode, -count, session.continuation},
                              page);
}

// Gives out the entries of the batch, each with a terminated UID. Without any, none remain either.
int32_t ListBatch(ClientState& client, wire::ListMode mode, const Batch& batch, Page& page,
                  std::span<const Entry>& entries) {
  if (!batch.proceed) {
    if (const int32_t error = CountMessages(client, mode)) return error;
    if (client.session.remaining == 0) return kOk;
  }
  if (const int32_t error = RequestPage(client, mode, batch.count, page)) return error;
  if (!page.Has(page.body.count) || page.body.count > page.body.entries.size()) return kErrFailed;
  entries = std::span(page.body.entries).first(page.body.count);
  if (entries.empty()) client.session.remaining = 0;
  const auto is_whole = [&page](const Entry& entry) { return page.Text(entry.uid).has_value(); };
  return std::all_of(entries.begin(), entries.end(), is_whole) ? kOk : kErrFailed;
}

void CountOffEntry(Session& session) {
  if (session.remaining > 0) --session.remaining;
}

template <typename Request>
int32_t SendAbout(ClientState& client, const Entry& entry) {
  Request request = {};
  request.uid.AssignCut(entry.uid.view());
  return client.SendInSession(request);
}

int32_t FetchMessagesBatch(ClientState& client, Replier& replier, const Batch& batch) {
  if (!FitsPage(batch.count)) return kErrBadArgument;
  Page page;
  std::span<const Entry> entries;
  if (const int32_t error = ListBatch(client, wire::ListMode::kFetch, batch, page, entries)) {
    return error;
  }
  if (!entries.empty()) client.session.continuation.AssignCut(entries.front().uid.view());

  const bool header_only = batch.header_only && !client.session.pop;
  const int wanted = header_only ? wire::kMarkNew : wire::kMarkNew | wire::kMarkHeaderOnly;
  const auto fetch =
      header_only ? SendAbout<wire::FetchHeaderRequest> : SendAbout<wire::FetchMessageRequest>;
  bool fetched = false;
  for (const Entry& entry : entries) {
    CountOffEntry(client.session);
    if ((entry.marks & wanted) == 0) continue;
    if (const int32_t error = fetch(client, entry)) return error;
    replier.SendText(entry.uid.view());
    fetched = true;
  }
  return fetched ? client.SendInSession(wire::CommitRequest{}) : kOk;
}

int32_t SyncEntry(ClientState& client, Replier& replier, const Entry& entry) {
  wire::UidText uid = {};
  uid.AssignCut(entry.uid.view());
  int32_t result = kOk;
  bool touched = false;
  if (IsDeletion(entry)) {
    const auto scope = (entry.marks & wire::kMarkGone) != 0 ? wire::FlagScope::kCache
                                                            : wire::FlagScope::kEverywhere;
    result = SetServerMessageFlags(client, uid, scope, FlagChange::kSet, wire::kFlagDeleted);
    touched = true;
  } else if (client.session.pop) {
    return kOk;
  } else if ((entry.marks & wire::kMarkLocalOnly) != 0) {
    result = FetchMessageBody(client, uid);
    touched = true;
  } else if ((entry.marks & (wire::kMarkFlagsChanged | wire::kMarkHeaderOnly)) != 0) {
    result = ReconcileFlags(client, uid, touched);
  }
  if (result == kOk && touched) replier.SendText(uid.view());
  return result;
}

int32_t SyncMessagesBatch(ClientState& client, Replier& replier, const Batch& batch) {
  if (!FitsPage(batch.count) || batch.count < 0) return kErrBadArgument;
  Page page;
  std::span<const Entry> entries;
  if (const int32_t error = ListBatch(client, wire::ListMode::kSync, batch, page, entries)) {
    return error;
  }
  const auto kept = std::find_if_not(entries.begin(), entries.end(), IsDeletion);
  if (kept != entries.end()) client.session.continuation.AssignCut(kept->uid.view());

  for (const Entry& entry : entries) {
    CountOffEntry(client.session);
    if (const int32_t error = SyncEntry(client, replier, entry)) return error;
  }
  if (std::none_of(entries.begin(), entries.end(), IsDeletion)) return kOk;
  return client.session.pop ? ReopenPopSession(client)
                            : client.SendInSession(wire::ExpungeRequest{});
}

FinalReply ReportRemaining(const Session& session) {
  return FinalReply(kOk).WithData(std::bit_cast<const void*>(uintptr_t{session.remaining}),
                                  sizeof(session.remaining));
}

using BatchWorker = int32_t (*)(ClientState& client, Replier& replier, const Batch& batch);

FinalReply RunBatches(ClientState& client, Replier& replier, uint32_t session, int32_t count,
                      bool proceed, BatchWorker run_batch) {
  if (!client.IsSession(session)) return kErrBadSession;
  if (!proceed) client.session.continuation.Clear();
  int32_t done = 0;
  do {
    const Batch batch = {std::min(count - done, wire::kMessagesPerPage), proceed || done > 0};
    replier.CountFrom(done);
    if (const int32_t error = run_batch(client, replier, batch)) return error;
    done += batch.count;
  } while (done < count && client.session.remaining != 0);
  return ReportRemaining(client.session);
}

}  // namespace

FinalReply ExecFetchNewMessages(ClientState& client, Replier& replier, uint32_t session,
                                int32_t count, bool proceed) {
  return RunBatches(client, replier, session, count, proceed, FetchMessagesBatch);
}

FinalReply ExecSyncMessages(ClientState& client, Replier& replier, uint32_t session, int32_t count,
                            bool proceed) {
  return RunBatches(client, replier, session, count, proceed, SyncMessagesBatch);
}

FinalReply ExecFetchMessagesFromUid(ClientState& client, Replier& replier, uint32_t session,
                                    int32_t count, const char* uid, bool header_only) {
  if (!client.IsSession(session)) return kErrBadSession;
  if (!FitsPage(count)) return kErrBadArgument;
  if (!client.session.continuation.Assign(oyl::ViewOf(uid))) return kErrBadUid;
  const Batch batch = {.count = -count, .proceed = false, .header_only = header_only};
  if (const int32_t error = FetchMessagesBatch(client, replier, batch)) return error;
  return ReportRemaining(client.session);
}

}  // namespace orv::mail_client
