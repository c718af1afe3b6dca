#include "message_lib/jobs/message_job.h"

namespace orv::message_lib {

int32_t MavMessageJob::Run() {
  if (!queue().Open()) return static_cast<int32_t>(JobOutcome::kRequestFailed);
  OnStart();
  while (!IsCancelRequested() && !finish_ && ServeOnePass()) {
  }
  OnStop();
  queue().Close();
  return static_cast<int32_t>(result_);
}

}  // namespace orv::message_lib
