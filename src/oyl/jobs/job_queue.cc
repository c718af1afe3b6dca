#include "oyl/jobs/job_queue.h"

#include <utility>

#include "oyl/jobs/job_thread.h"
#include "oyl/runtime/static_object.h"
#include "oyl/threads/mutex.h"

namespace orv::oyl {
namespace {

constexpr uint32_t kDefaultStackSize = 16384;
constexpr uint32_t kDrainPollMs = 10;

// The queues link themselves into a list, so that registering one cannot fail.
struct QueueRegistry {
  RecursiveMutex lock{"OrvOylJob"};
  OylJobQueue* first = nullptr;
};

constinit StaticObject<QueueRegistry> registry;

}  // namespace

OylJobQueueOptions OylJobQueue::DefaultOptions() {
  return {.priority = DefaultThreadPriorities()[1],
          .stack_size = kDefaultStackSize,
          .worker_count = 1,
          .thread_options = nullptr};
}

OylJobQueue::OylJobQueue(const char* name, const OylJobQueueOptions& options) {
  if (name_.Assign(name)) StartWorkers(options);
  ScopedLock lock(registry->lock);
  RegistryLinkTo(nullptr) = this;
}

OylJobQueue::~OylJobQueue() {
  while (PendingCount() != 0) Thread::Sleep(kDrainPollMs);
  for (const UniquePtr<OylJobThread>& worker : workers_) worker->Retire();
  ScopedLock lock(registry->lock);
  RegistryLinkTo(this) = next_registered_;
}

int32_t OylJobQueue::Enqueue(SharedPtr<OylJob> job) {
  ScopedLock lock(registry->lock);
  if (job->state_ != JobState::kIdle) return kErrJobNotIdle;
  if (workers_.empty()) return kErrNoWorker;
  if (!jobs_.PushBack(std::move(job))) return kErrNoMemory;
  jobs_.back()->state_ = JobState::kQueued;
  return 0;
}

uint32_t OylJobQueue::PendingCount() const {
  ScopedLock lock(registry->lock);
  return static_cast<uint32_t>(jobs_.size());
}

void OylJobQueue::CancelAll() {
  ScopedLock lock(registry->lock);
  for (const SharedPtr<OylJob>& job : jobs_) job->RequestCancel();
}

void OylJobQueue::Dispatch() {
  ScopedLock lock(registry->lock);
  // By position, since OnFinished() may append to the list.
  for (size_t position = 0; position < jobs_.size();) {
    OylJobThread* worker = IdleWorker();
    if (worker == nullptr) return;
    const OylJob& job = *jobs_[position];
    if (job.state_ == JobState::kRunning) {
      ++position;
    } else if (job.state_ == JobState::kDone || job.IsCancelRequested()) {
      Report(position);
    } else {
      worker->Give(jobs_[position]);
    }
  }
}

void OylJobQueue::DispatchAll() {
  ScopedLock lock(registry->lock);
  for (OylJobQueue* queue = registry->first; queue != nullptr; queue = queue->next_registered_) {
    queue->Dispatch();
  }
}

void OylJobQueue::StartWorkers(const OylJobQueueOptions& options) {
  if (!workers_.Reserve(options.worker_count)) return;
  while (workers_.size() < options.worker_count) {
    auto worker = MakeUnique<OylJobThread>(name_.c_str(), options, registry->lock);
    if (!worker || !worker->Launch()) return;
    static_cast<void>(workers_.PushBack(std::move(worker)));  // There is room.
  }
}

OylJobThread* OylJobQueue::IdleWorker() const {
  for (const UniquePtr<OylJobThread>& worker : workers_) {
    if (worker->IsIdle()) return worker.get();
  }
  return nullptr;
}

void OylJobQueue::Report(size_t position) {
  const SharedPtr<OylJob> job = std::move(jobs_[position]);
  jobs_.Erase(position);
  job->state_ = JobState::kDone;
  job->OnFinished(job->result_);
}

OylJobQueue*& OylJobQueue::RegistryLinkTo(const OylJobQueue* queue) {
  OylJobQueue** link = &registry->first;
  while (*link != queue) link = &(*link)->next_registered_;
  return *link;
}

void InitJobQueueRegistry() { registry.Create(); }

}  // namespace orv::oyl
