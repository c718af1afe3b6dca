#include "platform/thread_manager.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/handle_table.h"
#include "platform/object_name.h"
#include "platform/seam.h"
#include "platform/system_call.h"

namespace orv::platform {
namespace {

// What this host needs beyond the stack that a caller asks for: wider frames, the C library, and
// the thread-local storage of the host and of any sanitizer, which is carved from the stack. Pages
// that are never touched cost nothing.
constexpr size_t kStackAllowance = size_t{2} << 20;
// A whole number of pages whatever their size.
constexpr size_t kGuardSize = size_t{64} << 10;

enum class ThreadState { kDormant, kStarted, kJoined };

struct ThreadRecord {
  int32_t id = 0;
  ObjectName name;
  ThreadEntry entry = nullptr;
  void* argument = nullptr;
  int32_t priority = 0;
  ThreadOptions options = {.stack_memory_type = 0};  // All zero, so the table is not in the file.
  // The stack is our own mapping, because the C library would keep one of its own after the join.
  std::byte* mapping = nullptr;
  size_t mapping_size = 0;

  std::mutex mutex;  // Guards what follows.
  ThreadState state = ThreadState::kDormant;
  pthread_t handle = {};
};

constinit HandleTable<ThreadRecord, 128> threads;
constinit thread_local int32_t current_thread_id = 0;

void* RunThread(void* started) {
  const ThreadRecord& thread = *static_cast<ThreadRecord*>(started);
  current_thread_id = thread.id;
  char short_name[16];
  snprintf(short_name, sizeof short_name, "%.15s", thread.name.c_str());
  pthread_setname_np(pthread_self(), short_name);
  thread.entry(thread.argument);
  return nullptr;
}

int32_t MapStack(ThreadRecord& thread, uint32_t stack_size) {
  const size_t size = (stack_size + kStackAllowance + 2 * kGuardSize - 1) / kGuardSize * kGuardSize;
  void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (mapping == MAP_FAILED) return kErrNoMemory;
  if (mprotect(mapping, kGuardSize, PROT_NONE) != 0) {
    munmap(mapping, size);
    return kErrNoMemory;
  }
  thread.mapping = static_cast<std::byte*>(mapping);
  thread.mapping_size = size;
  return 0;
}

int32_t Spawn(ThreadRecord& thread) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstack(&attributes, thread.mapping + kGuardSize, thread.mapping_size - kGuardSize);
  sigset_t all;
  sigfillset(&all);
  // A fault of our own must still reach the host's crash handler.
  for (const int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP}) sigdelset(&all, fault);
  const BlockedSignals inherited(all);
  const int error = pthread_create(&thread.handle, &attributes, RunThread, &thread);
  pthread_attr_destroy(&attributes);
  return error == 0 ? 0 : ErrorFromErrno(error);
}

}  // namespace

int32_t CreateThread(const char* name, ThreadEntry entry, int32_t priority, uint32_t stack_size,
                     const ThreadOptions& options) {
  if (const int32_t error = InjectedError(Call::kCreateThread, priority)) return error;
  const int32_t id = threads.Add();
  if (id < 0) return id;
  ThreadRecord& thread = *threads.Find(id);
  thread.id = id;
  thread.name = ObjectName(name);
  thread.entry = entry;
  thread.priority = priority;
  thread.options = options;
  if (const int32_t error = MapStack(thread, stack_size)) {
    threads.Remove(id);
    return error;
  }
  return id;
}

int32_t StartThread(int32_t id, void* argument) {
  if (const int32_t error = InjectedError(Call::kStartThread)) return error;
  ThreadRecord* thread = threads.Find(id);
  if (thread == nullptr) return kErrUnknownId;
  std::lock_guard lock(thread->mutex);
  if (thread->state != ThreadState::kDormant) return kErrWrongThreadState;
  thread->argument = argument;
  if (const int32_t error = Spawn(*thread)) return error;
  thread->state = ThreadState::kStarted;
  return 0;
}

int32_t WaitThreadEnd(int32_t id) {
  ThreadRecord* thread = threads.Find(id);
  if (thread == nullptr) return kErrUnknownId;
  if (id == current_thread_id) return kErrWrongThreadState;
  std::lock_guard lock(thread->mutex);
  if (thread->state == ThreadState::kDormant) return kErrWrongThreadState;
  if (thread->state == ThreadState::kStarted) pthread_join(thread->handle, nullptr);
  thread->state = ThreadState::kJoined;
  return 0;
}

int32_t DeleteThread(int32_t id) {
  ThreadRecord* thread = threads.Find(id);
  if (thread == nullptr) return kErrUnknownId;
  if (id == current_thread_id) return kErrWrongThreadState;
  WaitThreadEnd(id);
  munmap(thread->mapping, thread->mapping_size);
  threads.Remove(id);
  return 0;
}

void DelayThread(uint32_t microseconds) {
  if (Seam* seam = installed_seam.load(std::memory_order_acquire)) {
    seam->Intercept(Call::kDelay, microseconds);
    microseconds = seam->ScaleDelay(microseconds);
  }
  std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

int32_t CurrentThreadId() { return current_thread_id != 0 ? current_thread_id : gettid(); }

int32_t CurrentProcessId() { return getpid(); }

}  // namespace orv::platform
