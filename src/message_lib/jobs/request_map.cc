#include "message_lib/jobs/request_map.h"

#include <utility>

namespace orv::message_lib {

std::optional<mail_client::CallId> RequestMap::FindRequest(mail_client::RequestId id) const {
  const oyl::ScopedLock lock(mutex_);
  for (const Request& request : requests_) {
    if (request.id == id) return request.kind;
  }
  return std::nullopt;
}

void RequestMap::RemoveRequest(mail_client::RequestId id) {
  const oyl::ScopedLock lock(mutex_);
  requests_.EraseIf([id](const Request& request) { return request.id == id; });
}

oyl::Vector<RequestMap::Request> RequestMap::ClearRequests() {
  const oyl::ScopedLock lock(mutex_);
  return std::move(requests_);
}

}  // namespace orv::message_lib
