#pragma once

#include <atomic>
#include <cstdint>

#include "oyl/text/oyl_string.h"

namespace orv::oyl {

enum class JobState : int32_t {
  kIdle = 0,  // Never queued.
  kQueued = 1,
  kRunning = 2,
  kDone = 3,
};

// A named unit of work for an OylJobQueue. It is owned through a SharedPtr and runs at most once.
class OylJob {
 public:
  // Copies `name`, which is only a label: it stays empty when there is no memory for it.
  explicit OylJob(const char* name) { static_cast<void>(name_.Assign(name)); }
  OylJob(const OylJob&) = delete;
  OylJob& operator=(const OylJob&) = delete;
  virtual ~OylJob() = default;

  // From any thread. A job that is still queued is then reported without running; one that runs
  // must look at the flag itself.
  virtual void RequestCancel() { cancelRequested_ = true; }
  bool IsCancelRequested() const { return cancelRequested_; }

  // The work. Called on a worker, with no lock held.
  virtual int32_t Run() = 0;

  // Called on the pump thread with what Run() returned, or 0 if it never ran. The registry lock
  // is held: this may call into a queue, but must not wait for a thread that does.
  virtual void OnFinished(int32_t result) = 0;

  const OylString& name() const { return name_; }
  JobState state() const { return state_; }

 private:
  friend class OylJobQueue;
  friend class OylJobThread;

  OylString name_;
  std::atomic<JobState> state_ = JobState::kIdle;  // Changed only under the registry lock.
  int32_t result_ = 0;
  std::atomic<bool> cancelRequested_ = false;
};

}  // namespace orv::oyl
