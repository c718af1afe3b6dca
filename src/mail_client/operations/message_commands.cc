#include "mail_client/operations/message_commands.h"

#include "mail_client/operations/message_state.h"
#include "mail_client/operations/sessions.h"
#include "mail_client/wire/message_bodies.h"
#include "oyl/text/oyl_string.h"

namespace orv::mail_client {
namespace {

template <typename Request>
int32_t SendToFolder(ClientState& client, uint32_t session, const char* uid, const char* folder) {
  if (!client.IsSession(session)) return kErrBadSession;
  if (uid == nullptr || folder == nullptr) return kErrBadArgument;
  Request request = {};
  if (!request.uid.Assign(uid)) return kErrBadUid;
  client.ResetArena();
  if (const int32_t error = client.ToUtf8(folder, request.folder)) return error;
  client.SendKeepAlive();
  return client.SendInSession(request);
}

}  // namespace

FinalReply ExecSetMessageFlag(ClientState& client, uint32_t session, const char* uid,
                              uint32_t flags, bool set) {
  if (!client.IsSession(session)) return kErrBadSession;
  wire::UidText field = {};
  if (uid == nullptr || !field.Assign(uid)) return kErrBadUid;
  client.SendKeepAlive();
  return SetServerMessageFlags(client, field, wire::FlagScope::kEverywhere,
                               set ? FlagChange::kSet : FlagChange::kClear,
                               flags & wire::kAllFlags);
}

FinalReply ExecMessageFolderOp21(ClientState& client, uint32_t session, const char* uid,
                                 const char* folder) {
  return SendToFolder<wire::CopyMessageRequest>(client, session, uid, folder);
}

FinalReply ExecMessageFolderOp22(ClientState& client, uint32_t session, const char* uid,
                                 const char* folder) {
  return SendToFolder<wire::MoveMessageRequest>(client, session, uid, folder);
}

FinalReply ExecDeleteMessage(ClientState& client, uint32_t session, const char* uid, bool expunge) {
  if (!client.IsSession(session)) return kErrBadSession;
  if (uid == nullptr && !expunge) return kErrBadArgument;
  wire::UidText field = {};
  if (!field.Assign(oyl::ViewOf(uid))) return kErrBadUid;
  client.SendKeepAlive();
  if (uid != nullptr) {
    const int32_t result = SetServerMessageFlags(client, field, wire::FlagScope::kEverywhere,
                                                 FlagChange::kSet, wire::kFlagDeleted);
    if (result != kOk || !expunge) return result;
  }
  if (client.session.pop) {
    if (const int32_t error = ReopenPopSession(client)) return error;
  }
  return client.SendInSession(wire::ExpungeRequest{});
}

FinalReply ExecNoOperation(ClientState& /*client*/, Replier& replier) {
  replier.AnswerAs(CallId::kDeleteMessage);
  return kOk;
}

}  // namespace orv::mail_client
