#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/ipc_server.h"

namespace orv::test {

struct ServiceRequest {
  uint32_t command;
  std::vector<std::byte> body;
};

// Listens in the mail service's place, on the real socket and on a thread of its own, and answers
// as its script says. Destroying it looks to a client like the service's death.
class ScriptedService final : private platform::IpcHandler {
 public:
  // Runs on the service's thread. Without an answer the connection is closed.
  using Script = std::function<std::optional<platform::IpcAnswer>(const ServiceRequest&)>;

  // Without a script every request gets the result 0 and an empty body.
  explicit ScriptedService(Script script = nullptr);
  ~ScriptedService();

  // The requests that came since the last call, in order.
  std::vector<ServiceRequest> TakeRequests();

 private:
  std::optional<platform::IpcAnswer> OnRequest(platform::IpcPeerId peer, uint32_t command,
                                               std::span<const std::byte> body) override;
  void OnDisconnect(platform::IpcPeerId) override {}

  const Script script_;
  std::mutex mutex_;
  std::vector<ServiceRequest> requests_;
  platform::IpcServer server_;
  std::thread thread_;
};

inline constexpr char kServiceName[] = "OrvMailResident";

}  // namespace orv::test
