#include "mail_client/wire/account_bodies.h"
#include "service/commands/route.h"

namespace orv::service {
namespace {

constexpr uint32_t kPopPort = 995;
constexpr uint32_t kImapPort = 993;
constexpr uint32_t kSubmissionPort = 465;

const wire::AccountRecord& RecordOf(Exchange& exchange, uint32_t slot) {
  const std::optional<wire::AccountRecord>& record = exchange.service.slots().Get(slot);
  if (!record) throw Failure("slot " + std::to_string(slot) + " holds no account");
  return *record;
}

wire::ReadAccountAnswer ReadAccount(Exchange& exchange, const wire::ReadAccountRequest& request) {
  return {.status = 0, .record = RecordOf(exchange, request.word)};
}

void WriteAccount(Exchange& exchange, const wire::WriteAccountRequest& request) {
  exchange.service.slots().Set(request.record);
}

wire::ListAccountsAnswer ListAccounts(Exchange& exchange, const wire::ListAccountsRequest&) {
  wire::ListAccountsAnswer answer{};
  for (uint32_t slot = 0; slot < answer.in_use.size(); ++slot) {
    answer.in_use[slot] = exchange.service.slots().Get(slot) ? 1 : 0;
  }
  return answer;
}

void SendAccountSlot(Exchange& exchange, const wire::SendAccountSlotRequest& request) {
  RecordOf(exchange, request.word);
}

// Completes the settings with the usual ports, and with the incoming server's where the outgoing
// server has none.
wire::AccountSettingsAnswer QueryAccountSettings(Exchange&,
                                                 const wire::QueryAccountSettingsRequest& request) {
  const auto either = [](const wire::ShortText& own, const wire::ShortText& incoming) {
    return TextOf(own.empty() ? incoming : own);
  };
  wire::AccountSettingsAnswer answer{};
  answer.type = request.type;
  answer.incoming_host.AssignCut(TextOf(request.incoming_host));
  answer.incoming_port = request.type == wire::kAccountTypePop ? kPopPort : kImapPort;
  answer.outgoing_host.AssignCut(either(request.outgoing_host, request.incoming_host));
  answer.outgoing_user.AssignCut(either(request.outgoing_user, request.incoming_user));
  answer.outgoing_password.AssignCut(either(request.outgoing_password, request.incoming_password));
  answer.outgoing_port = kSubmissionPort;
  return answer;
}

// The unseen messages of the mail accounts, and those of the network-messages account.
std::array<uint32_t, 2> UnseenCounts(ServiceState& service) {
  return {service.store(StoreKind::kMailCache).Count().unseen,
          service.store(StoreKind::kNetworkMessages).Count().unseen};
}

wire::ServicePairAnswer GetServicePair(Exchange& exchange, const wire::GetServicePairRequest&) {
  return {.status = 0, .unused = 0, .pair = UnseenCounts(exchange.service)};
}

wire::ServiceValueAnswer GetServiceValue(Exchange& exchange, const wire::GetServiceValueRequest&) {
  const auto [mail, network] = UnseenCounts(exchange.service);
  return {.status = 0, .value = mail + network};
}

// For news that a service which never fetches or notifies on its own has no use for.
template <typename Request>
void Acknowledge(Exchange&, const Request&) {}

constexpr Route kRoutes[] = {
    RouteTo<ReadAccount>(),
    RouteTo<WriteAccount>(),
    RouteTo<ListAccounts>(),
    RouteTo<SendAccountSlot>(),
    RouteTo<QueryAccountSettings>(),
    RouteTo<GetServicePair>(),
    RouteTo<GetServiceValue>(),
    RouteTo<Acknowledge<wire::ServiceCommand8197Request>>(),
    RouteTo<Acknowledge<wire::FetchIntervalChangedRequest>>(),
    RouteTo<Acknowledge<wire::SendSessionValueRequest>>(),
    RouteTo<Acknowledge<wire::SessionCommand8225Request>>(),
    RouteTo<Acknowledge<wire::NotifyMessageIdRequest>>(),
};

}  // namespace

std::span<const Route> AccountRoutes() { return kRoutes; }

}  // namespace orv::service
