#pragma once

#include "platform/ipc_server.h"
#include "service/session/service_state.h"

namespace orv::service {

// Answers the clients' requests. Whatever goes wrong with one becomes its error result and a line
// on standard error, and the service carries on.
class ResidentService final : public platform::IpcHandler {
 public:
  explicit ResidentService(ServiceState& state) : state_(state) {}

  std::optional<platform::IpcAnswer> OnRequest(platform::IpcPeerId peer, uint32_t number,
                                               std::span<const std::byte> body) override;
  void OnDisconnect(platform::IpcPeerId peer) override;

 private:
  ServiceState& state_;
};

}  // namespace orv::service
