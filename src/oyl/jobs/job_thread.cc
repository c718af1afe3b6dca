#include "oyl/jobs/job_thread.h"

#include <utility>

namespace orv::oyl {

void OylJobThread::Retire() {
  RequestStop();
  wake_up_.Signal();
  Join();
}

void OylJobThread::Give(SharedPtr<OylJob> job) {
  job->state_ = JobState::kRunning;
  job_ = std::move(job);
  wake_up_.Signal();
}

int32_t OylJobThread::Run() {
  while (!IsStopRequested()) {
    wake_up_.Wait();
    OylJob* job = CurrentJob();
    if (job == nullptr) continue;
    job->result_ = job->Run();

    ScopedLock lock(registry_lock_);
    job->state_ = JobState::kDone;
    job_.Reset();
  }
  return 0;
}

OylJob* OylJobThread::CurrentJob() {
  ScopedLock lock(registry_lock_);
  return job_.get();
}

}  // namespace orv::oyl
