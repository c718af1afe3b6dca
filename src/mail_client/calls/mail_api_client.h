#pragma once

#include <cstdint>

#include "mail_client/calls/mail_call_record.h"
#include "mail_client/mail_api.h"
#include "mail_client/state/client_state.h"
#include "oyl/threads/call_queue.h"
#include "oyl/threads/mutex.h"
#include "oyl/threads/thread.h"

namespace orv::mail_client {

// Counts from 1, and passes over the two words that say that a call was not issued.
constexpr RequestId RequestIdAfter(RequestId last) { return IsIssued(last + 1) ? last + 1 : 1; }

// "MailApiThread" and its queue of calls.
class MailApiClient final : public oyl::Thread {
 public:
  // Nobody else uses `state` from Start() until Stop() has returned.
  explicit MailApiClient(ClientState& state);

  // Drops the queued calls and waits for the running one. Nothing may be posted from then on.
  void Stop();

  // Gives the record a request id, which it answers, and queues it; any thread may call. Without
  // memory it answers kRequestNotIssued, and the record stays the caller's.
  [[nodiscard]] RequestId Post(MailCallRecord& record);

 private:
  int32_t Run() override;
  RequestId TakeRequestId();

  ClientState& state_;
  RequestId nextRequestId_ = 0;
  oyl::Mutex requestIdLock_{"MailRequestIdMutex"};
  oyl::Mutex enqueueLock_{"MailEnqueueMutex"};
  oyl::Cond enqueueCond_{"MailEnqueueCond", enqueueLock_};
  oyl::CallQueue callQueue_{"MailApiCallQueue"};
};

}  // namespace orv::mail_client
