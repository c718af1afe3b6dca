#include "platform/kernel.h"

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/handle_table.h"
#include "platform/seam.h"
#include "platform/system_call.h"

namespace orv::platform {
namespace {

struct Semaphore {
  LwMutexWork mutex;
  LwCondWork nonzero;
  int32_t count = 0;
  int32_t maximum = 0;
};

struct NamedMutex {
  LwMutexWork work;
  bool deleted = false;
  uint32_t opens = 0;
};

constinit HandleTable<Semaphore, 128> semaphores;
constinit HandleTable<NamedMutex, 16> named_mutexes;
// Guards the names and the lifetimes of the named mutexes.
constinit std::mutex named_mutex_directory;

void InitializeMutex(LwMutexWork& work, const char* name, uint32_t attributes) {
  pthread_mutexattr_t options;
  pthread_mutexattr_init(&options);
  if ((attributes & kAttrRecursive) != 0) {
    pthread_mutexattr_settype(&options, PTHREAD_MUTEX_RECURSIVE);
  }
  work.created = pthread_mutex_init(&work.mutex, &options) == 0;
  pthread_mutexattr_destroy(&options);
  work.name = ObjectName(name);
}

int32_t DestroyMutex(LwMutexWork& work) {
  if (!work.created) return kErrUnknownId;
  if (pthread_mutex_destroy(&work.mutex) != 0) return kErrBusy;
  work.created = false;
  return 0;
}

timespec MonotonicTimeAfter(uint64_t microseconds) {
  constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;
  timespec time;
  clock_gettime(CLOCK_MONOTONIC, &time);
  const uint64_t nanoseconds = static_cast<uint64_t>(time.tv_nsec) + microseconds * 1000;
  time.tv_sec += static_cast<time_t>(nanoseconds / kNanosecondsPerSecond);
  time.tv_nsec = static_cast<long>(nanoseconds % kNanosecondsPerSecond);
  return time;
}

int32_t FindNamedMutex(const char* name) {
  return named_mutexes.FindId([wanted = ObjectName(name)](const NamedMutex& mutex) {
    return !mutex.deleted && mutex.work.name == wanted;
  });
}

void RemoveIfUnused(int32_t id, NamedMutex& mutex) {
  if (!mutex.deleted || mutex.opens > 0) return;
  DestroyMutex(mutex.work);
  named_mutexes.Remove(id);
}

// A reader that has gone away must not kill the host with SIGPIPE.
void WriteToStandardError(const char* text, size_t size) {
  sigset_t broken_pipe;
  sigemptyset(&broken_pipe);
  sigaddset(&broken_pipe, SIGPIPE);
  const BlockedSignals blocked(broken_pipe);
  if (SystemCall([&] { return write(STDERR_FILENO, text, size); }) < 0 && errno == EPIPE) {
    const timespec at_once = {};
    sigtimedwait(&broken_pipe, nullptr, &at_once);
  }
}

}  // namespace

int32_t CreateLwMutex(LwMutexWork& work, const char* name, uint32_t attributes) {
  if (const int32_t error = InjectedError(Call::kCreateLwMutex)) return error;
  InitializeMutex(work, name, attributes);
  return work.created ? 0 : kErrNoMemory;
}

int32_t DeleteLwMutex(LwMutexWork& work) {
  if (const int32_t error = InjectedError(Call::kDeleteLwMutex)) return error;
  return DestroyMutex(work);
}

int32_t LockLwMutex(LwMutexWork& work) {
  if (!work.created) return kErrUnknownId;
  return pthread_mutex_lock(&work.mutex) == 0 ? 0 : kErrBusy;
}

int32_t TryLockLwMutex(LwMutexWork& work) {
  if (!work.created) return kErrUnknownId;
  return pthread_mutex_trylock(&work.mutex) == 0 ? 0 : kErrBusy;
}

int32_t UnlockLwMutex(LwMutexWork& work) {
  if (!work.created) return kErrUnknownId;
  return pthread_mutex_unlock(&work.mutex) == 0 ? 0 : kErrNotOwner;
}

int32_t CreateLwCond(LwCondWork& work, const char* name, uint32_t /*attributes*/,
                     LwMutexWork& mutex) {
  if (!mutex.created) return kErrUnknownId;
  pthread_condattr_t options;
  pthread_condattr_init(&options);
  pthread_condattr_setclock(&options, CLOCK_MONOTONIC);
  const int error = pthread_cond_init(&work.cond, &options);
  pthread_condattr_destroy(&options);
  if (error != 0) return ErrorFromErrno(error);
  work.name = ObjectName(name);
  work.mutex = &mutex;
  return 0;
}

int32_t DeleteLwCond(LwCondWork& work) {
  if (work.mutex == nullptr) return kErrUnknownId;
  pthread_cond_destroy(&work.cond);
  work.mutex = nullptr;
  return 0;
}

int32_t WaitLwCond(LwCondWork& work, std::optional<uint64_t> timeout_us) {
  if (work.mutex == nullptr) return kErrUnknownId;
  if (!timeout_us) return pthread_cond_wait(&work.cond, &work.mutex->mutex) == 0 ? 0 : kErrNotOwner;
  const timespec deadline = MonotonicTimeAfter(*timeout_us);
  const int error = pthread_cond_timedwait(&work.cond, &work.mutex->mutex, &deadline);
  if (error == ETIMEDOUT) return kErrWaitTimeout;
  return error == 0 ? 0 : kErrNotOwner;
}

int32_t SignalLwCond(LwCondWork& work) {
  return work.mutex == nullptr ? kErrUnknownId : pthread_cond_signal(&work.cond);
}

int32_t SignalLwCondAll(LwCondWork& work) {
  return work.mutex == nullptr ? kErrUnknownId : pthread_cond_broadcast(&work.cond);
}

int32_t CreateSemaphore(const char* name, uint32_t attributes, int32_t initial, int32_t maximum) {
  if (const int32_t error = InjectedError(Call::kCreateSemaphore)) return error;
  if (initial < 0 || maximum < 1 || initial > maximum) return kErrInvalidArgument;
  const int32_t id = semaphores.Add();
  if (id < 0) return id;
  Semaphore& semaphore = *semaphores.Find(id);
  InitializeMutex(semaphore.mutex, name, 0);
  if (const int32_t error = CreateLwCond(semaphore.nonzero, name, attributes, semaphore.mutex)) {
    DeleteSemaphore(id);
    return error;
  }
  semaphore.count = initial;
  semaphore.maximum = maximum;
  return id;
}

int32_t DeleteSemaphore(int32_t id) {
  Semaphore* semaphore = semaphores.Find(id);
  if (semaphore == nullptr) return kErrUnknownId;
  DeleteLwCond(semaphore->nonzero);
  DestroyMutex(semaphore->mutex);
  semaphores.Remove(id);
  return 0;
}

int32_t WaitSemaphore(int32_t id) {
  Semaphore* semaphore = semaphores.Find(id);
  if (semaphore == nullptr) return kErrUnknownId;
  LockLwMutex(semaphore->mutex);
  while (semaphore->count == 0) WaitLwCond(semaphore->nonzero, std::nullopt);
  --semaphore->count;
  return UnlockLwMutex(semaphore->mutex);
}

int32_t SignalSemaphore(int32_t id) {
  Semaphore* semaphore = semaphores.Find(id);
  if (semaphore == nullptr) return kErrUnknownId;
  LockLwMutex(semaphore->mutex);
  const bool full = semaphore->count == semaphore->maximum;
  if (!full) {
    ++semaphore->count;
    SignalLwCond(semaphore->nonzero);
  }
  UnlockLwMutex(semaphore->mutex);
  return full ? kErrSemaphoreOverflow : 0;
}

int32_t CreateNamedMutex(const char* name, uint32_t attributes) {
  if (const int32_t error = InjectedError(Call::kCreateNamedMutex)) return error;
  std::lock_guard lock(named_mutex_directory);
  if (FindNamedMutex(name) > 0) return kErrExists;
  const int32_t id = named_mutexes.Add();
  if (id > 0) InitializeMutex(named_mutexes.Find(id)->work, name, attributes);
  return id;
}

int32_t DeleteNamedMutex(int32_t id) {
  std::lock_guard lock(named_mutex_directory);
  NamedMutex* mutex = named_mutexes.Find(id);
  if (mutex == nullptr || mutex->deleted) return kErrUnknownId;
  mutex->deleted = true;
  RemoveIfUnused(id, *mutex);
  return 0;
}

int32_t OpenNamedMutex(const char* name) {
  if (const int32_t error = InjectedError(Call::kOpenNamedMutex)) return error;
  std::lock_guard lock(named_mutex_directory);
  const int32_t id = FindNamedMutex(name);
  if (id > 0) ++named_mutexes.Find(id)->opens;
  return id;
}

int32_t CloseNamedMutex(int32_t id) {
  std::lock_guard lock(named_mutex_directory);
  NamedMutex* mutex = named_mutexes.Find(id);
  if (mutex == nullptr || mutex->opens == 0) return kErrUnknownId;
  --mutex->opens;
  RemoveIfUnused(id, *mutex);
  return 0;
}

int32_t LockNamedMutex(int32_t id) {
  NamedMutex* mutex = named_mutexes.Find(id);
  return mutex == nullptr ? kErrUnknownId : LockLwMutex(mutex->work);
}

int32_t UnlockNamedMutex(int32_t id) {
  NamedMutex* mutex = named_mutexes.Find(id);
  return mutex == nullptr ? kErrUnknownId : UnlockLwMutex(mutex->work);
}

void DebugPrint(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  const int length = vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (length > 0) WriteToStandardError(text, std::min<size_t>(length, sizeof text - 1));
}

void Trap() { __builtin_trap(); }

uint32_t ChangingNumber() {
  uint32_t number = 0;
  if (getrandom(&number, sizeof number, GRND_NONBLOCK) == sizeof number) return number;
  return static_cast<uint32_t>(MonotonicTimeAfter(0).tv_nsec);
}

}  // namespace orv::platform
