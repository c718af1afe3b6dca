#include "mail_client/operations/service_commands.h"

#include <cstdio>
#include <string_view>

#include "mail_client/text/formatting.h"
#include "mail_client/wire/account_bodies.h"
#include "mail_client/wire/text_commands.h"
#include "oyl/memory/unique_ptr.h"
#include "platform/clock.h"

namespace orv::mail_client {
namespace {

using CommandText = oyl::FixedText<wire::kMaxBodySize>;

// `folder` is NUL-terminated. False for names that the text cannot carry.
bool FormatLastUpdate(const Session& session, std::string_view folder, CommandText& text) {
  if (HasLineBreak(folder) || HasLineBreak(session.account_text.view())) return false;
  const auto now = static_cast<long long>(platform::CurrentTick());
  return session.IsNetworkAccount()
             ? Format(text, wire::kNetworkLastUpdateFormat, now, folder.data())
             : Format(text, wire::kMailLastUpdateFormat, now, folder.data(),
                      session.account_text.c_str());
}

std::string_view WithoutBrackets(std::string_view identifier) {
  const bool bracketed = identifier.starts_with('<') && identifier.ends_with('>');
  return bracketed ? identifier.substr(1, identifier.size() - 2) : identifier;
}

}  // namespace

int32_t ExecGetServiceValue(ClientState& client) {
  Received<wire::ServiceValueAnswer> answer;
  if (client.link.Send(wire::GetServiceValueRequest{}, answer) != kOk) return kErrFailed;
  return answer.Has(answer.body.value) ? static_cast<int32_t>(answer.body.value) : kErrFailed;
}

int32_t ExecGetServicePair(ClientState& client, std::array<uint32_t, 2>* pair) {
  if (pair == nullptr) return kErrBadArgument;
  Received<wire::ServicePairAnswer> answer;
  if (client.link.Send(wire::GetServicePairRequest{}, answer) != kOk) return kErrFailed;
  if (!answer.Has(answer.body.pair)) return kErrFailed;
  *pair = answer.body.pair;
  return kOk;
}

int32_t ExecServiceCommand8197(ClientState& client) {
  return OkOrFailed(client.link.Send(wire::ServiceCommand8197Request{}));
}

int32_t ExecSendSessionValue(ClientState& client, uint32_t session, uint32_t value) {
  if (!client.IsSession(session)) return kErrBadSession;
  return OkOrFailed(
      client.link.Send(wire::SendSessionValueRequest{client.session.IsNetworkAccount(), value}));
}

int32_t ExecSessionCommand8225(ClientState& client, uint32_t session) {
  if (!client.IsSession(session)) return kErrBadSession;
  return OkOrFailed(client.link.Send(wire::SessionCommand8225Request{}));
}

int32_t ExecSetFolderLastUpdate(ClientState& client, uint32_t session, const char* folder) {
  if (!client.IsSession(session)) return kErrBadSession;
  if (folder == nullptr) return kErrEmptyText;
  client.ResetArena();
  std::string_view name;
  if (const int32_t error = client.ToUtf8(folder, name)) return error;
  const auto body = oyl::MakeUnique<CommandText>();
  if (!body) return kErrFailed;
  if (!FormatLastUpdate(client.session, name, *body)) return kErrBadArgument;

  const char* header =
      client.session.IsNetworkAccount() ? wire::kNetworkTextHeader : wire::kMailTextHeader;
  ResidentLink& link = client.link;
  if (const int32_t error = link.SendText(wire::Command::kTextHeader, header)) return error;
  if (const int32_t error = link.SendText(wire::Command::kTextBody, body->c_str())) return error;
  return link.SendText(wire::Command::kTextExecute, nullptr);
}

FinalReply ExecNotifyMessageId(ClientState& client, const char* identifier, const char* jid) {
  if (identifier == nullptr || jid == nullptr) return kErrBadArgument;
  wire::NotifyMessageIdRequest request = {};
  request.identifier.AssignCut(WithoutBrackets(identifier));
  const char* resource =
      std::string_view(jid).ends_with(wire::kJidResource) ? "" : wire::kJidResource;
  if (std::snprintf(request.jid.bytes, sizeof(request.jid), "%s%s", jid, resource) < 0) {
    return kErrFailed;
  }
  Received<wire::NotifyMessageIdRequest::Answer> answer;
  if (client.link.Send(request, answer) != kOk) return kErrFailed;
  return answer.Has(answer.body.status) && answer.body.status >= 0 ? kOk : kErrFailed;
}

}  // namespace orv::mail_client
