#pragma once

#include <cstdint>

#include "message_lib/jobs/session_job.h"

namespace orv::message_lib {

// Fetches the inbox's new messages and then synchronises the stored ones, a batch at a time. Does
// nothing, and ends as JobOutcome::kCacheOnly, when the server cannot be reached.
class MavMessageJobSyncMessage final : public SessionJob {
 public:
  // Static initialiser: builds the state machine.
  static void InitStates();

  // `fetch_count` is the size of a batch.
  explicit MavMessageJobSyncMessage(int32_t fetch_count);

 private:
  void TakeOwnStep(State state) override;
  void OnReply(CallId kind, const MailerMessage& message) override;

  void SyncFolders();
  void RequestBatch(CallId kind, bool proceed);

  const int32_t fetchCount_;
};

}  // namespace orv::message_lib
