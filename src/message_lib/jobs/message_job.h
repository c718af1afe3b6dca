#pragma once

#include <cstdint>

#include "message_lib/events/event_sink.h"
#include "message_lib/states/job_outcome.h"
#include "oyl/jobs/job.h"

namespace orv::message_lib {

// A job that does its work by serving events. Its queue is open only while Run() runs; an event
// that is posted before or after is refused.
class MavMessageJob : public oyl::OylJob, public EventSink {
 public:
  explicit MavMessageJob(const char* name) : OylJob(name), EventSink("_MavMessageJobQue_") {}

  // Serves events until Finish(), Quit or the cancel flag, which are looked at between passes.
  // Answers the JobOutcome.
  int32_t Run() final;
  void OnFinished(int32_t /*result*/) override {}

 protected:
  // These two run on the worker, around the event loop and with the queue open.
  virtual void OnStart() {}
  virtual void OnStop() {}

  void Finish() { finish_ = true; }
  void SetResult(JobOutcome outcome) { result_ = outcome; }

 private:
  void OnQuit() final { Finish(); }

  bool finish_ = false;
  JobOutcome result_ = JobOutcome::kSuccess;
};

}  // namespace orv::message_lib
