#include <memory>

#include "mail_client/wire/session_bodies.h"
#include "platform/profile.h"
#include "service/commands/route.h"
#include "service/names.h"
#include "service/storage/shared_folder.h"

namespace orv::service {
namespace {

Account NetworkAccount(ServiceState& service, wire::ShortText& jid) {
  const platform::Profile user = SignedInUser();
  jid.AssignCut(AddressOf(user));
  return {service.store(StoreKind::kNetworkMessages), user};
}

Account MailAccount(ServiceState& service, const wire::OpenSessionRequest& request) {
  const std::string name =
      AccountName(request.account_type, request.login.user, request.login.host);
  if (!service.slots().Has(name)) throw Failure("there is no account " + name);
  MailStore& store = service.store(StoreKind::kMailCache);
  store.AddInbox(name);
  return {store, name};
}

// A client has one session at a time, so a new one ends the old.
wire::OpenSessionAnswer OpenSession(Exchange& exchange, const wire::OpenSessionRequest& request) {
  exchange.client.EndSession();
  const std::string copy_path = TextOf(request.work_folder) + "/" +
                                MessageFileName("message-" + std::to_string(exchange.peer));
  CheckSharedPath(copy_path);

  wire::OpenSessionAnswer answer{};
  const Account account = request.account_type == wire::kAccountTypeNetwork
                              ? NetworkAccount(exchange.service, answer.jid)
                              : MailAccount(exchange.service, request);
  if (exchange.service.IsHeld(account)) {
    exchange.result = wire::kResultBusy;
    return {};
  }
  if (!Server::IsOnline()) exchange.result = wire::kResultCacheOnly;
  answer.session = exchange.service.NewHandle();
  exchange.client.session = std::make_unique<Session>(answer.session, account, copy_path);
  return answer;
}

// The client begins another operation, so it has abandoned any batch that is still open.
void KeepAlive(Exchange& exchange, const wire::KeepAliveRequest& request) {
  exchange.session(request.header).Commit();
}

// The client has closed its database and waits for this answer: the one moment that is safe for a
// write which it did not ask for.
void CloseSession(Exchange& exchange, const wire::CloseSessionRequest& request) {
  MailStore& store = exchange.session(request.header).account().store();
  exchange.client.EndSession();
  exchange.service.OfferAccessTimeWrite(store);
}

constexpr Route kRoutes[] = {RouteTo<OpenSession>(), RouteTo<KeepAlive>(), RouteTo<CloseSession>()};

}  // namespace

std::span<const Route> SessionRoutes() { return kRoutes; }

}  // namespace orv::service
