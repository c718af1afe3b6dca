#pragma once

#include "oyl/jobs/job.h"
#include "oyl/jobs/job_queue.h"
#include "oyl/memory/shared_ptr.h"
#include "oyl/threads/mutex.h"
#include "oyl/threads/thread.h"

namespace orv::oyl {

// A worker of a job queue: it runs the one job that it is given, marks it done, and waits again.
class OylJobThread final : public Thread {
 public:
  // `registry_lock` guards the worker's job and that job's state.
  OylJobThread(const char* name, const OylJobQueueOptions& options, RecursiveMutex& registry_lock)
      : Thread(options.priority, options.stack_size, name, options.thread_options),
        registry_lock_(registry_lock) {}

  // False when the semaphore or the thread could not be had.
  [[nodiscard]] bool Launch() { return wake_up_.IsValid() && Start() == 0; }
  // Ends and joins the thread. The caller does not hold the registry lock.
  void Retire();

  // The caller of these two holds the registry lock.
  bool IsIdle() const { return !job_; }
  void Give(SharedPtr<OylJob> job);

 private:
  int32_t Run() override;
  OylJob* CurrentJob();

  RecursiveMutex& registry_lock_;
  Semaphore wake_up_{"OrvOylJobThread", 0, 1};
  SharedPtr<OylJob> job_;
};

}  // namespace orv::oyl
