#include "mail_client/operations/sessions.h"

#include <utility>

#include "mail_client/operations/accounts.h"
#include "mail_client/operations/folders.h"
#include "mail_client/text/formatting.h"
#include "mail_client/wire/session_bodies.h"

namespace orv::mail_client {
namespace {

// Has the service open the session's account, and keeps what it answers.
int32_t OpenServiceSession(ClientState& client) {
  Session& session = client.session;
  wire::OpenSessionRequest request = {};
  request.sequence = client.link.NextSequence();
  request.work_folder.AssignCut(wire::kWorkFolder);
  request.process_id = client.process_id;
  if (session.IsNetworkAccount()) {
    request.account_type = wire::kAccountTypeNetwork;
  } else {
    request.account_type = session.record.type;
    request.login = LoginOf(session.record.incoming);
    request.option = session.record.options[0] != 0 ? 1 : 0;
    request.limit = session.record.unlimited != 0 ? 0 : wire::kSessionLimit;
  }

  Received<wire::OpenSessionAnswer> answer;
  const int32_t result = client.link.Send(request, answer);
  if (result < 0) return result;
  if (!answer.Has(answer.body.session)) return kErrFailed;
  if (session.IsNetworkAccount()) {
    if (!answer.HasTextToCut(answer.body.jid)) return kErrFailed;
    session.jid.AssignCut(answer.body.jid.view());
  }
  session.service_session = answer.body.session;
  return result;
}

int32_t ConnectAccount(ClientState& client) {
  Session& session = client.session;
  if (!session.IsNetworkAccount()) {
    if (ReadAccount(client, session.account, session.record) != kOk) return kErrFailed;
    session.pop = session.record.type == wire::kAccountTypePop;
    const wire::ServerSettings& server = session.record.incoming;
    if (!Format(session.account_text, "%s@%s%s", server.user.c_str(), server.host.c_str(),
                session.pop ? wire::kPopAccountSuffix : "")) {
      return kErrBadArgument;
    }
  }
  return OpenServiceSession(client);
}

int32_t StartSession(ClientState& client, int32_t account) {
  if (account != kNetworkAccount && !IsAccountSlot(account)) return kErrBadAccount;
  StoreConnection store(mail_manager::orvMsgsConnect(StoreKindOf(account)));
  if (!store) return kErrFailed;

  Session& session = client.session;
  session = {};
  session.account = account;
  const int32_t result = ConnectAccount(client);
  if (result < 0) return result;
  session.handle = session.service_session;
  session.store = std::move(store);
  return result;
}

}  // namespace

FinalReply ExecStartSession(ClientState& client, int32_t account) {
  const int32_t result = StartSession(client, account);
  if (result < 0) return FinalReply(result).WithText("");
  return FinalReply(result).WithValue(client.session.handle).WithText(client.session.jid.view());
}

FinalReply ExecStopSession(ClientState& client, uint32_t session) {
  if (!client.IsSession(session)) return kErrBadSession;
  client.session.store.reset();
  if (const int32_t error = client.SendInSession(wire::CloseSessionRequest{})) return error;
  client.session.handle = 0;
  client.session.service_session = 0;
  return kOk;
}

int32_t ReopenPopSession(ClientState& client) {
  Session& session = client.session;
  const int32_t closed = client.SendInSession(wire::CloseSessionRequest{});
  session.service_session = 0;
  if (closed != kOk) return closed;
  if (const int32_t opened = OpenServiceSession(client); opened < 0) return opened;
  return session.selected_folder.empty() ? kOk : SelectAtService(client, session.selected_folder);
}

}  // namespace orv::mail_client
