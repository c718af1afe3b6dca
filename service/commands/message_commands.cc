#include <cstdlib>

#include "mail_client/wire/message_bodies.h"
#include "service/commands/route.h"
#include "service/names.h"

namespace orv::service {
namespace {

std::string UidOf(const wire::UidText& field) { return CheckedUid(TextOf(field)); }

// Every listing looks at the server anew, so there is nothing to refresh.
void Refresh(Exchange& exchange, const wire::RefreshRequest& request) {
  exchange.session(request.header);
}

wire::ListMessagesAnswer ListPage(FolderSync& sync, wire::ListMode mode, int32_t count,
                                  const std::string& uid) {
  if (count < -wire::kMessagesPerPage || count > wire::kMessagesPerPage) {
    throw Failure("a page cannot hold " + std::to_string(count) + " messages");
  }
  const std::vector<std::string> page =
      mode == wire::ListMode::kFetch ? sync.ListServer(count, uid) : sync.ListGone(std::abs(count));
  wire::ListMessagesAnswer answer{};
  for (const std::string& listed : page) {
    wire::MessageListEntry& entry = answer.entries[answer.count++];
    entry.uid.AssignCut(listed);
    if (sync.IsOfferedNew(listed)) entry.marks = wire::kMarkNew;
    if (sync.IsOfferedGone(listed)) entry.marks = wire::kMarkGone;
  }
  return answer;
}

wire::ListMessagesAnswer ListMessages(Exchange& exchange,
                                      const wire::ListMessagesRequest& request) {
  return ListPage(exchange.session(request.header).sync(), request.mode, request.count, "");
}

wire::ListMessagesAnswer ListMessagesFrom(Exchange& exchange,
                                          const wire::ListMessagesFromRequest& request) {
  return ListPage(exchange.session(request.header).sync(), request.mode, request.count,
                  TextOf(request.uid));
}

wire::FetchMessageAnswer FetchMessage(Exchange& exchange,
                                      const wire::FetchMessageRequest& request) {
  Session& session = exchange.session(request.header);
  Handover& handover = exchange.client.handover;
  if (handover.IsContinuedBy(request)) return handover.NextPiece();

  const std::string uid = UidOf(request.uid);
  // A fetch takes no text, and a copy would overwrite the message that the client has open.
  if (session.sync().IsOfferedNew(uid)) {
    session.sync().TakeNew(uid);
    return {};
  }
  std::string message = session.account().Read(session.folder(), uid);
  if (request.as_file != 0 || message.size() > wire::kMaxMessageInPieces) {
    return handover.AsFile(session.copy_path(), message);
  }
  handover.Start(request, std::move(message));
  return handover.NextPiece();
}

// No row is without its whole message, so the body comes along.
void FetchHeader(Exchange& exchange, const wire::FetchHeaderRequest& request) {
  Session& session = exchange.session(request.header);
  const std::string uid = UidOf(request.uid);
  if (session.sync().IsOfferedNew(uid)) {
    session.sync().TakeNew(uid);
  } else {
    session.account().Read(session.folder(), uid);
  }
}

void Commit(Exchange& exchange, const wire::CommitRequest& request) {
  exchange.session(request.header).Commit();
}

// The flags live in the store alone: both sides answer the same, and there is none to pass on.
wire::MessageStateAnswer GetMessageState(Exchange& exchange,
                                         const wire::GetMessageStateRequest& request) {
  Session& session = exchange.session(request.header);
  const uint32_t flags = session.account().store().Flags(session.folder(), UidOf(request.uid));
  return {.status = 0, .state = static_cast<int32_t>(flags)};
}

void SetFlags(Exchange& exchange, const wire::SetFlagsRequest& request) {
  Session& session = exchange.session(request.header);
  const std::string uid = UidOf(request.uid);
  if (request.flags == wire::kFlagDeleted && request.clear == 0 &&
      session.sync().IsOfferedGone(uid)) {
    session.sync().TakeGone(uid);
    return;
  }
  MailStore& store = session.account().store();
  const uint32_t old = store.Flags(session.folder(), uid);
  const uint32_t flags = request.clear != 0 ? old & ~request.flags : old | request.flags;
  if (flags != old) store.SetFlags(session.folder(), uid, flags);
}

// At the end of a sync's batch this removes only what the server has lost: a sync never deletes
// anything there.
void Expunge(Exchange& exchange, const wire::ExpungeRequest& request) {
  Session& session = exchange.session(request.header);
  if (session.sync().HasRemovals()) {
    session.Commit();
    return;
  }
  const Account& account = session.account();
  account.Remove(session.folder(), account.store().DeletedUids(session.folder()));
}

wire::StoreMessageAnswer StoreMessage(Exchange& exchange,
                                      const wire::StoreMessageRequest& request) {
  Session& session = exchange.session(request.header);
  const Folder& folder = session.folder();
  wire::StoreMessageAnswer answer{};
  if (const std::optional<std::string> message = exchange.client.upload.Take(request)) {
    answer.uid.AssignCut(session.account().Append(folder, *message));
  }
  return answer;
}

void CopyMessage(Exchange& exchange, const wire::CopyMessageRequest& request) {
  Session& session = exchange.session(request.header);
  const Account& account = session.account();
  account.Copy(session.folder(), UidOf(request.uid), account.GetFolder(TextOf(request.folder)));
}

void MoveMessage(Exchange& exchange, const wire::MoveMessageRequest& request) {
  Session& session = exchange.session(request.header);
  const Account& account = session.account();
  const std::string uid = UidOf(request.uid);
  account.Copy(session.folder(), uid, account.GetFolder(TextOf(request.folder)));
  account.Remove(session.folder(), {&uid, 1});
}

constexpr Route kRoutes[] = {
    RouteTo<Refresh>(),         RouteTo<ListMessages>(), RouteTo<ListMessagesFrom>(),
    RouteTo<FetchMessage>(),    RouteTo<FetchHeader>(),  RouteTo<Commit>(),
    RouteTo<GetMessageState>(), RouteTo<SetFlags>(),     RouteTo<Expunge>(),
    RouteTo<StoreMessage>(),    RouteTo<CopyMessage>(),  RouteTo<MoveMessage>(),
};

}  // namespace

std::span<const Route> MessageRoutes() { return kRoutes; }

}  // namespace orv::service
