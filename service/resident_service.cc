#include "service/resident_service.h"

#include <exception>
#include <string>

#include "service/commands/route.h"

namespace orv::service {
namespace {

const Route& FindRoute(wire::Command command, size_t request_size) {
  bool known = false;
  for (const std::span<const Route> routes : {SessionRoutes(), FolderRoutes(), MessageRoutes(),
                                              SendingRoutes(), AccountRoutes(), TextRoutes()}) {
    for (const Route& route : routes) {
      if (route.command != command) continue;
      if (route.request_size.value_or(request_size) == request_size) return route;
      known = true;
    }
  }
  throw Failure(known ? "the request has the wrong size" : "there is no such command");
}

}  // namespace

std::optional<platform::IpcAnswer> ResidentService::OnRequest(platform::IpcPeerId peer,
                                                              uint32_t number,
                                                              std::span<const std::byte> body) {
  const wire::Command command{number};
  const bool is_text = wire::IsTextCommand(command);
  try {
    Exchange exchange{state_, peer, state_.client(peer),
                      is_text ? wire::kTextResultOk : wire::kResultOk};
    std::vector<std::byte> answer = FindRoute(command, body.size()).run(exchange, body);
    return platform::IpcAnswer{exchange.result, std::move(answer)};
  } catch (const std::exception& failure) {
    Warn("command " + std::to_string(number) + ": " + failure.what());
    return platform::IpcAnswer{is_text ? wire::kTextResultFailed : wire::kResultFailed, {}};
  }
}

void ResidentService::OnDisconnect(platform::IpcPeerId peer) {
  try {
    state_.Forget(peer);
  } catch (const std::exception& failure) {
    Warn(failure.what());
  }
}

}  // namespace orv::service
