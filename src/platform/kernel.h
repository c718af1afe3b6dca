// The kernel library (OrvLibKernel): locks, conditions, semaphores and the debug print.
// Calls answer 0, or an id above 0, for success and a code of error.h for failure.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <optional>

#include "platform/error.h"
#include "platform/object_name.h"

namespace orv::platform {

// Attribute bits of locks. Waiters are woken in the host's order whatever the attributes say.
inline constexpr uint32_t kAttrRecursive = 0x0002;
inline constexpr uint32_t kAttrOpenable = 0x0080;
inline constexpr uint32_t kAttrPriorityOrder = 0x2000;

// A lightweight mutex lives in a work area of its user, which must not move. Every call on one
// that was never created, or was deleted, answers kErrUnknownId.
struct LwMutexWork {
  pthread_mutex_t mutex = {};
  ObjectName name;
  bool created = false;
};

int32_t CreateLwMutex(LwMutexWork& work, const char* name, uint32_t attributes);
int32_t DeleteLwMutex(LwMutexWork& work);
int32_t LockLwMutex(LwMutexWork& work);
// Answers kErrBusy at once when the mutex is held.
int32_t TryLockLwMutex(LwMutexWork& work);
int32_t UnlockLwMutex(LwMutexWork& work);

// A lightweight condition, bound for its life to one mutex.
struct LwCondWork {
  pthread_cond_t cond = {};
  ObjectName name;
  LwMutexWork* mutex = nullptr;
};

int32_t CreateLwCond(LwCondWork& work, const char* name, uint32_t attributes, LwMutexWork& mutex);
int32_t DeleteLwCond(LwCondWork& work);
// The caller holds the mutex. Answers kErrWaitTimeout when the time ran out, measured on the
// monotonic clock. May return without a signal.
int32_t WaitLwCond(LwCondWork& work, std::optional<uint64_t> timeout_us);
int32_t SignalLwCond(LwCondWork& work);
int32_t SignalLwCondAll(LwCondWork& work);

// Answers the id of a new counting semaphore.
int32_t CreateSemaphore(const char* name, uint32_t attributes, int32_t initial, int32_t maximum);
// No thread may be waiting.
int32_t DeleteSemaphore(int32_t id);
int32_t WaitSemaphore(int32_t id);
// At the maximum the count stays, and the answer is kErrSemaphoreOverflow.
int32_t SignalSemaphore(int32_t id);

// A named mutex can be found by its name from anywhere in the process. It lives until it has been
// deleted and each open has been closed. Creating a name that exists answers kErrExists.
int32_t CreateNamedMutex(const char* name, uint32_t attributes);
int32_t DeleteNamedMutex(int32_t id);
// Answers the mutex's id without locking it, or kErrNotFound.
int32_t OpenNamedMutex(const char* name);
int32_t CloseNamedMutex(int32_t id);
int32_t LockNamedMutex(int32_t id);
int32_t UnlockNamedMutex(int32_t id);

// Writes to standard error, in one piece of at most 511 bytes.
[[gnu::format(printf, 1, 2)]] void DebugPrint(const char* format, ...);

// Stops the process at a breakpoint.
[[noreturn]] void Trap();

// A number that differs from call to call and from run to run.
uint32_t ChangingNumber();

}  // namespace orv::platform
