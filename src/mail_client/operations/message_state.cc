#include "mail_client/operations/message_state.h"

#include <optional>
#include <string_view>

namespace orv::mail_client {
namespace {

struct MessageState {
  uint32_t flags = 0;
  uint32_t mask = 0;
};

int32_t GetServerMessageState(ClientState& client, const wire::UidText& uid, wire::StateKind kind,
                              MessageState& state) {
  Received<wire::MessageStateAnswer> answer;
  const int32_t result = client.SendInSession(wire::GetMessageStateRequest{{}, kind, uid}, answer);
  if (result != kOk) return result;
  if (!answer.Has(answer.body.state)) return kErrFailed;
  if (answer.body.state < 0) return answer.body.state;
  const auto word = static_cast<uint32_t>(answer.body.state);
  state = {word & wire::kAllFlags, word >> wire::kStateMaskShift};
  return kOk;
}

// Gives the flags that the mask covers their values in `state`.
int32_t ApplyState(ClientState& client, const wire::UidText& uid, wire::FlagScope scope,
                   const MessageState& state) {
  if (const uint32_t set = state.flags & state.mask) {
    if (const int32_t error = SetServerMessageFlags(client, uid, scope, FlagChange::kSet, set)) {
      return error;
    }
  }
  const uint32_t clear = (state.flags ^ wire::kAllFlags) & state.mask;
  return clear == 0 ? kOk : SetServerMessageFlags(client, uid, scope, FlagChange::kClear, clear);
}

int32_t StoreFile(ClientState& client, std::string_view path, wire::UidText& uid) {
  wire::StoreMessageRequest request = {};
  request.is_file = 1;
  request.uid = uid;
  request.total = request.length = path.size();
  if (!request.text.Assign(path)) return kErrFailed;
  Received<wire::StoreMessageAnswer> answer;
  if (const int32_t error = client.SendInSession(request, answer)) return error;
  const std::optional<std::string_view> new_uid = answer.Text(answer.body.uid);
  return new_uid && uid.Assign(*new_uid) ? kOk : kErrFailed;
}

}  // namespace

int32_t SetServerMessageFlags(ClientState& client, const wire::UidText& uid, wire::FlagScope scope,
                              FlagChange change, uint32_t flags) {
  return client.SendInSession(
      wire::SetFlagsRequest{{}, scope, flags, static_cast<uint32_t>(change), uid});
}

int32_t ReconcileFlags(ClientState& client, const wire::UidText& uid, bool& changed) {
  MessageState ours;
  if (const int32_t error = GetServerMessageState(client, uid, wire::StateKind::kCache, ours)) {
    return error;
  }
  if (const int32_t error = ApplyState(client, uid, wire::FlagScope::kEverywhere, ours)) {
    return error;
  }
  changed = ours.mask != 0;
  if (ours.mask == wire::kAllFlags) return kOk;

  MessageState theirs;
  if (const int32_t error = GetServerMessageState(client, uid, wire::StateKind::kServer, theirs)) {
    return error;
  }
  theirs.mask = (ours.flags ^ theirs.flags) & ~ours.mask;
  changed = changed || theirs.mask != 0;
  return ApplyState(client, uid, wire::FlagScope::kCache, theirs);
}

int32_t FetchMessageBody(ClientState& client, wire::UidText& uid) {
  wire::FetchMessageRequest request = {};
  request.as_file = 1;
  request.uid = uid;
  Received<wire::FetchMessageAnswer> answer;
  if (const int32_t error = client.SendInSession(request, answer)) return error;
  const std::optional<std::string_view> path = answer.Text(answer.body.text);
  if (!path) return kErrFailed;

  MessageState state;
  if (const int32_t error = GetServerMessageState(client, uid, wire::StateKind::kCache, state)) {
    return error;
  }
  if (const int32_t error = StoreFile(client, *path, uid)) return error;
  return ApplyState(client, uid, wire::FlagScope::kEverywhere, state);
}

}  // namespace orv::mail_client
