#include "oyl/threads/mutex.h"

#include "oyl/runtime/static_object.h"

namespace orv::oyl {
namespace {

constinit StaticObject<RecursiveMutex> main_thread_lock;

uint32_t WakeOrder(uint32_t options) {
  return (options & kWakeInArrivalOrder) != 0 ? 0 : platform::kAttrPriorityOrder;
}

}  // namespace

Mutex::Mutex(const char* name, uint32_t options, uint32_t attributes) {
  platform::CreateLwMutex(work_, name, attributes | WakeOrder(options));
}

Cond::Cond(const char* name, Mutex& owner, uint32_t options) {
  platform::CreateLwCond(work_, name, WakeOrder(options), owner.work_);
}

bool Cond::Wait(int32_t timeout_ms) {
  std::optional<uint64_t> timeout_us;
  if (timeout_ms > 0) timeout_us = static_cast<uint64_t>(timeout_ms) * 1000;
  return platform::WaitLwCond(work_, timeout_us) == platform::kErrWaitTimeout;
}

void InitMainThreadLock() { main_thread_lock.Create("OrvOylMainThread"); }

}  // namespace orv::oyl
