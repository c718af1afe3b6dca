#pragma once

#include <atomic>
#include <cstdint>

#include "mail_client/calls/mail_api_client.h"
#include "mail_client/calls/mail_call_record.h"
#include "mail_client/mail_api.h"
#include "mail_client/state/client_state.h"
#include "oyl/memory/unique_ptr.h"
#include "oyl/threads/mutex.h"

namespace orv::mail_client {

// What stands behind the public calls: the client, if there is one, and the state that outlives it.
// Any thread may call, also while another one stops the client.
class CallFront {
 public:
  // A client that is still there must not outlive the heap.
  ~CallFront();

  // Starts a client with `first` as its first call. Answers kRequestNotIssued, changing nothing,
  // when there is one already or none can be started.
  RequestId MailApiClientStart(oyl::UniquePtr<MailCallRecord> first);
  // Ends the client, if there is one, and runs ExecTerminate() on the calling thread.
  void Stop();

  // Takes the record and its copies over, whatever the answer. A null record is not issued.
  RequestId Post(oyl::UniquePtr<MailCallRecord> record);

  // What a synchronous call answers in place of its operation.
  struct Failures {
    int32_t no_client = kErrFailed;
    int32_t no_memory = kErrFailed;
    int32_t dropped = kErrFailed;
  };
  // Waits for the result. A null record stands for a lack of memory.
  int32_t Call(oyl::UniquePtr<MailCallRecord> record, const Failures& failures);

  // How the callers' texts are measured for copying. It changes with the call that sets the client
  // encoding, not when its operation runs.
  Encoding caller_encoding() const { return caller_encoding_; }
  void set_caller_encoding(Encoding encoding) { caller_encoding_ = encoding; }

 private:
  RequestId Submit(MailCallRecord* record);

  ClientState state_;
  std::atomic<Encoding> caller_encoding_ = Encoding::kUtf16;
  oyl::Mutex stop_lock_{"MailApiStopMutex"};      // Held throughout a stop.
  oyl::Mutex client_lock_{"MailApiClientMutex"};  // Guards the two below.
  oyl::UniquePtr<MailApiClient> client_;
  bool stopping_ = false;
};

}  // namespace orv::mail_client
