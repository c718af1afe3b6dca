#pragma once

#include <cstdint>

#include "mail_client/call_id.h"
#include "message_lib/events/job_event.h"
#include "message_lib/states/job_outcome.h"

namespace orv::message_lib {

enum class JobId : uint32_t {
  kInit = 9,
  kSyncMessage = 10,
  kGetEntryCount = 11,
  kGetEntries = 12,
  kGetMessage = 13,
  kGetAttachedData = 14,
  kSetMessageFlag = 15,
  kTerm = 16,
};

struct JobReport {
  JobId jobId;
  JobOutcome outcome;
  // The last mail call that went wrong, and its result; 0 for a request that was not issued.
  mail_client::CallId lastKind;
  int32_t lastResult;
};

// What a job's listeners hear when it has finished.
class JobFinishedEvent final : public JobEvent {
 public:
  explicit JobFinishedEvent(const JobReport& payload)
      : JobEvent(MavMessageJobEvent::kJobFinished), payload_(payload) {
    SetType(JobEventType::kJobFinished);
  }

  oyl::SharedPtr<EventBase> Clone() const override {
    return oyl::MakeShared<JobFinishedEvent>(*this);
  }

  // A report never changes, so this serves in place of a SetPayload and a GetPayload.
  const JobReport& Payload() const { return payload_; }

 private:
  JobReport payload_;
};

}  // namespace orv::message_lib
