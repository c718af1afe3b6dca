// Job queues. Any thread puts jobs on a queue, its workers run them, and a pump thread that calls
// DispatchAll() at some period hands them out and reports them. One recursive lock, the registry
// lock "OrvOylJob", guards all queues.
#pragma once

#include <cstdint>

#include "oyl/jobs/job.h"
#include "oyl/memory/shared_ptr.h"
#include "oyl/memory/vector.h"
#include "oyl/threads/thread.h"

namespace orv::oyl {

class OylJobThread;

struct OylJobQueueOptions {
  int32_t priority;
  uint32_t stack_size;
  uint32_t worker_count;
  const ThreadOptions* thread_options;  // Null for the default.
};

class OylJobQueue {
 public:
  static OylJobQueueOptions DefaultOptions();

  // Starts the workers, which carry the queue's name. When one cannot be had the queue makes do
  // with those before it; see WorkerCount().
  explicit OylJobQueue(const char* name, const OylJobQueueOptions& options = DefaultOptions());
  OylJobQueue(const OylJobQueue&) = delete;
  OylJobQueue& operator=(const OylJobQueue&) = delete;
  // Waits until the pump, which must still run, has reported every job; then ends the workers.
  ~OylJobQueue();

  // Keeps a reference to the job until it has been reported. Answers 0, or kErrJobNotIdle,
  // kErrNoWorker or kErrNoMemory with nothing changed.
  [[nodiscard]] int32_t Enqueue(SharedPtr<OylJob> job);

  // The jobs that were queued and not yet reported.
  uint32_t PendingCount() const;
  uint32_t WorkerCount() const { return static_cast<uint32_t>(workers_.size()); }

  // Calls RequestCancel() on every pending job.
  void CancelAll();

  // One pass, in queue order, for as long as a worker is idle: reports the jobs that are done or
  // were cancelled while queued, and starts the others.
  void Dispatch();
  // Dispatch() on every queue, oldest first.
  static void DispatchAll();

 private:
  void StartWorkers(const OylJobQueueOptions& options);
  OylJobThread* IdleWorker() const;
  void Report(size_t position);
  // The link of the registry that leads to `queue`; for null, the one at its end.
  static OylJobQueue*& RegistryLinkTo(const OylJobQueue* queue);

  OylString name_;
  Vector<UniquePtr<OylJobThread>> workers_;
  Vector<SharedPtr<OylJob>> jobs_;
  OylJobQueue* next_registered_ = nullptr;
};

// Static initialiser: creates the registry of queues and its lock.
void InitJobQueueRegistry();

}  // namespace orv::oyl
