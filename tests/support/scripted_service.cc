#include "support/scripted_service.h"

#include <stdexcept>
#include <utility>

namespace orv::test {

ScriptedService::ScriptedService(Script script) : script_(std::move(script)) {
  if (server_.Listen(kServiceName) != 0) throw std::runtime_error("cannot listen as the service");
  thread_ = std::thread([this] { server_.Serve(*this); });
}

ScriptedService::~ScriptedService() {
  server_.Stop();
  thread_.join();
}

std::vector<ServiceRequest> ScriptedService::TakeRequests() {
  std::lock_guard lock(mutex_);
  return std::exchange(requests_, {});
}

std::optional<platform::IpcAnswer> ScriptedService::OnRequest(platform::IpcPeerId, uint32_t command,
                                                              std::span<const std::byte> body) {
  const ServiceRequest request = {command, {body.begin(), body.end()}};
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  return script_ ? script_(request) : platform::IpcAnswer();
}

}  // namespace orv::test
