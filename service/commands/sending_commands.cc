#include <algorithm>

#include "mail_client/wire/sending_bodies.h"
#include "service/commands/route.h"
#include "service/names.h"

namespace orv::service {
namespace {

constexpr size_t kMaxRecipients = 1000;

Sending& SendingOf(Exchange& exchange, const wire::SessionHeader& header) {
  std::optional<Sending>& sending = exchange.client.sending;
  if (!sending || sending->handle != header.session) {
    throw Failure("the sending session is not the client's");
  }
  return *sending;
}

// An address becomes one line of the envelope.
std::string CheckedAddress(std::string address) {
  if (address.empty() || std::any_of(address.begin(), address.end(), IsControl)) {
    throw Failure("\"" + address + "\" cannot be an address");
  }
  return address;
}

std::string EnvelopeOf(const Sending& sending) {
  std::string envelope = "From " + sending.sender + "\n";
  for (const std::string& recipient : sending.recipients) envelope += "To " + recipient + "\n";
  return envelope;
}

wire::BeginSendingAnswer BeginSending(Exchange& exchange,
                                      const wire::BeginSendingRequest& request) {
  if (request.account == wire::SendingAccount::kNetwork) SignedInUser();
  if (!Server::IsOnline()) throw Failure("nothing can be sent while offline");
  wire::BeginSendingAnswer answer{};
  answer.session = exchange.service.NewHandle();
  exchange.client.sending.emplace().handle = answer.session;
  return answer;
}

void SetSender(Exchange& exchange, const wire::SetSenderRequest& request) {
  SendingOf(exchange, request.header).sender = CheckedAddress(TextOf(request.address));
}

void AddRecipient(Exchange& exchange, const wire::AddRecipientRequest& request) {
  std::vector<std::string>& recipients = SendingOf(exchange, request.header).recipients;
  if (recipients.size() == kMaxRecipients) throw Failure("too many recipients");
  recipients.push_back(CheckedAddress(TextOf(request.address)));
}

void SendData(Exchange& exchange, const wire::SendDataRequest& request) {
  Sending& sending = SendingOf(exchange, request.header);
  if (sending.sender.empty() || sending.recipients.empty()) {
    throw Failure("a message needs a sender and a recipient");
  }
  if (const std::optional<std::string> message = sending.upload.Take(request)) {
    Server().Send(EnvelopeOf(sending), *message);
  }
}

void EndSending(Exchange& exchange, const wire::EndSendingRequest& request) {
  SendingOf(exchange, request.header);
  exchange.client.sending.reset();
}

constexpr Route kRoutes[] = {
    RouteTo<BeginSending>(), RouteTo<SetSender>(),  RouteTo<AddRecipient>(),
    RouteTo<SendData>(),     RouteTo<EndSending>(),
};

}  // namespace

std::span<const Route> SendingRoutes() { return kRoutes; }

}  // namespace orv::service
