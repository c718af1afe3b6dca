#pragma once

#include <optional>

#include "mail_client/mail_api.h"
#include "oyl/memory/vector.h"
#include "oyl/threads/mutex.h"

namespace orv::message_lib {

// The requests that a job has issued and not yet seen answered. The job's worker changes it while
// the mail client's thread looks into it.
class RequestMap {
 public:
  struct Request {
    mail_client::RequestId id;
    mail_client::CallId kind;
  };

  // Makes the asynchronous mail call `issue()` and records the id that it answers. FindRequest()
  // waits meanwhile, so not even the quickest reply misses its record. False when the request was
  // not issued.
  template <typename Issue>
  [[nodiscard]] bool AddRequest(mail_client::CallId kind, Issue issue) {
    const oyl::ScopedLock lock(mutex_);
    if (!requests_.Reserve(requests_.size() + 1)) return false;
    const mail_client::RequestId id = issue();
    return mail_client::IsIssued(id) && requests_.PushBack({id, kind});
  }

  std::optional<mail_client::CallId> FindRequest(mail_client::RequestId id) const;
  void RemoveRequest(mail_client::RequestId id);
  // Empties the map, and answers what it held: the RequestIds that are still pending, in the order
  // of issue. Needs no memory.
  oyl::Vector<Request> ClearRequests();

 private:
  mutable oyl::Mutex mutex_{"MavMailerJobRequests"};
  oyl::Vector<Request> requests_;
};

}  // namespace orv::message_lib
