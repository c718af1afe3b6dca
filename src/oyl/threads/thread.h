// Threads. Each is started at most once; its owner stops and joins it before destroying it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "oyl/error.h"
#include "platform/thread_manager.h"

namespace orv::oyl {

using platform::ThreadOptions;

// Static initialisers of the defaults below.
void InitDefaultThreadPriorities();
void InitDefaultThreadOptions();

// From the highest to the lowest.
const std::array<int32_t, 3>& DefaultThreadPriorities();

class Thread {
 public:
  // Creates the kernel thread, which does not run yet. A failure shows when it is started.
  Thread(int32_t priority, uint32_t stack_size, const char* name,
         const ThreadOptions* options = nullptr);
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  virtual ~Thread();

  // Answers 0, kErrThreadAlreadyStarted, or the kernel's error from creating or starting the
  // thread, which then counts as not started.
  [[nodiscard]] int32_t Start();
  // Waits until Run() has returned. Answers the kernel's error for a thread that never started.
  virtual int32_t Join();

  // Stopping is cooperative: Run() polls IsStopRequested().
  virtual void RequestStop() { stop_requested_ = true; }
  bool IsStopRequested() const { return stop_requested_; }
  bool IsRunning() const { return running_; }

  static void Sleep(uint32_t ms);

 protected:
  // The thread's body.
  virtual int32_t Run() = 0;

 private:
  static void Enter(void* thread);

  const int32_t id_;  // Negative: the error of the create call.
  std::atomic<bool> started_ = false;
  std::atomic<bool> running_ = false;
  std::atomic<bool> stop_requested_ = false;
};

// A thread with a start argument and a result.
class OylThread : public Thread {
 public:
  // `name` is not copied and must outlive the object.
  OylThread(const char* name, int32_t priority, uint32_t stack_size)
      : Thread(priority, stack_size, name), name_(name) {}

  // Fails with kErrThreadRunning, or with kErrThreadNotStarted when the thread ran before or the
  // kernel refuses.
  virtual ResultHolder Start(uint32_t argument);
  // Requests the stop and joins. Always succeeds.
  virtual ResultHolder Stop();
  // What Main() returned; 0 before that.
  virtual int32_t Result() const { return result_; }

  const char* name() const { return name_; }

 protected:
  virtual int32_t Main(uint32_t argument) = 0;

 private:
  int32_t Run() final;

  const char* const name_;
  uint32_t argument_ = 0;
  std::atomic<int32_t> result_ = 0;
};

}  // namespace orv::oyl
