// Locks and waits. Each object carries a name, and must not be in use when it is destroyed.
#pragma once

#include <cstdint>

#include "platform/kernel.h"

namespace orv::oyl {

// Option bit of the constructors: wake waiters in the order of their arrival, not by priority.
inline constexpr uint32_t kWakeInArrivalOrder = 1;

// Not recursive.
class Mutex {
 public:
  explicit Mutex(const char* name, uint32_t options = 0) : Mutex(name, options, 0) {}
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  ~Mutex() { platform::DeleteLwMutex(work_); }

  int32_t Lock() { return platform::LockLwMutex(work_); }
  int32_t Unlock() { return platform::UnlockLwMutex(work_); }

 protected:
  Mutex(const char* name, uint32_t options, uint32_t attributes);

 private:
  friend class Cond;

  platform::LwMutexWork work_;
};

// May be locked again by the thread that holds it.
class RecursiveMutex : private Mutex {
 public:
  explicit RecursiveMutex(const char* name, uint32_t options = 0)
      : Mutex(name, options, platform::kAttrRecursive) {}

  using Mutex::Lock;
  using Mutex::Unlock;
};

// Holds a Mutex or a RecursiveMutex for its own life.
template <typename Lockable>
class [[nodiscard]] ScopedLock {
 public:
  explicit ScopedLock(Lockable& mutex) : mutex_(mutex) { mutex_.Lock(); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;
  ~ScopedLock() { mutex_.Unlock(); }

 private:
  Lockable& mutex_;
};

// A condition variable. `owner` must outlive it.
class Cond {
 public:
  Cond(const char* name, Mutex& owner, uint32_t options = 0);
  Cond(const Cond&) = delete;
  Cond& operator=(const Cond&) = delete;
  ~Cond() { platform::DeleteLwCond(work_); }

  // The caller holds the owner mutex, and tests its predicate again afterwards. A time-out of 0 or
  // less waits for ever. Answers true only when the time ran out.
  bool Wait(int32_t timeout_ms = 0);
  void Notify() { platform::SignalLwCond(work_); }
  void NotifyAll() { platform::SignalLwCondAll(work_); }

 private:
  platform::LwCondWork work_;
};

class Semaphore {
 public:
  Semaphore(const char* name, int32_t initial, int32_t maximum)
      : id_(platform::CreateSemaphore(name, platform::kAttrPriorityOrder, initial, maximum)) {}
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;
  ~Semaphore() { platform::DeleteSemaphore(id_); }

  // False when the kernel could not create it; it then neither waits nor counts.
  bool IsValid() const { return id_ >= 0; }
  int32_t Wait() { return platform::WaitSemaphore(id_); }
  // Adds nothing at the maximum count.
  int32_t Signal() { return platform::SignalSemaphore(id_); }

 private:
  const int32_t id_;
};

// Static initialiser: creates the recursive lock "OrvOylMainThread".
void InitMainThreadLock();

}  // namespace orv::oyl
