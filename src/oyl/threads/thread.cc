#include "oyl/threads/thread.h"

#include "platform/files.h"

namespace orv::oyl {
namespace {

constexpr int32_t kThreadIoPriority = 14;

struct ThreadDefaults {
  std::array<int32_t, 3> priorities = {};
  ThreadOptions options;
};

constinit ThreadDefaults defaults;

int32_t IoCall(int32_t priority) { return MapKernelError(platform::SetThreadIoPriority(priority)); }

}  // namespace

void InitDefaultThreadPriorities() { defaults.priorities = {0x1000010F, 0x10000114, 0x10000118}; }

void InitDefaultThreadOptions() {
  defaults.options = {
      .attributes = 0, .processor_mask = 0, .stack_memory_type = platform::kMemoryTypeCached};
}

const std::array<int32_t, 3>& DefaultThreadPriorities() { return defaults.priorities; }

Thread::Thread(int32_t priority, uint32_t stack_size, const char* name,
               const ThreadOptions* options)
    : id_(platform::CreateThread(name, Enter, priority, stack_size,
                                 options != nullptr ? *options : defaults.options)) {}

Thread::~Thread() { platform::DeleteThread(id_); }

int32_t Thread::Start() {
  if (id_ < 0) return id_;
  if (started_.exchange(true)) return kErrThreadAlreadyStarted;
  // Before the start, for the thread may have ended by the time that call returns.
  running_ = true;
  const int32_t result = platform::StartThread(id_, this);
  if (result != 0) {
    running_ = false;
    started_ = false;
  }
  return result;
}

int32_t Thread::Join() { return platform::WaitThreadEnd(id_); }

void Thread::Sleep(uint32_t ms) { platform::DelayThread(ms * 1000); }

void Thread::Enter(void* thread) {
  Thread& self = *static_cast<Thread*>(thread);
  IoCall(kThreadIoPriority);
  self.Run();
  self.running_ = false;
}

ResultHolder OylThread::Start(uint32_t argument) {
  if (IsRunning()) return ResultHolder(kErrThreadRunning);
  argument_ = argument;
  result_ = 0;
  return ResultHolder(Thread::Start() == 0 ? 0 : kErrThreadNotStarted);
}

ResultHolder OylThread::Stop() {
  RequestStop();
  Join();
  return ResultHolder();
}

int32_t OylThread::Run() { return result_ = Main(argument_); }

}  // namespace orv::oyl
