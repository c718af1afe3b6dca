#include "oyl/threads/call_queue.h"

#include <utility>

#include "oyl/runtime/static_object.h"

namespace orv::oyl {
namespace {

constinit StaticObject<CallQueue> main_thread_call_queue;

}  // namespace

bool CallQueue::Post(const char* name, Function function, void* argument) {
  UniquePtr<CallRecord> record = MakeUnique<CallRecord>();
  if (!record || !record->name.Assign(name)) return false;
  record->function = function;
  record->argument = argument;

  ScopedLock lock(mutex_);
  UniquePtr<CallRecord>& link = first_ ? last_->next : first_;
  link = std::move(record);
  last_ = link.get();
  ++count_;
  return true;
}

void CallQueue::RunAll() {
  while (const UniquePtr<CallRecord> record = TakeFirst()) record->function(record->argument);
}

void CallQueue::DiscardAll(Function release) {
  while (const UniquePtr<CallRecord> record = TakeFirst()) {
    if (release != nullptr) release(record->argument);
  }
}

uint32_t CallQueue::Count() const {
  ScopedLock lock(mutex_);
  return count_;
}

UniquePtr<CallRecord> CallQueue::TakeFirst() {
  ScopedLock lock(mutex_);
  UniquePtr<CallRecord> record = std::move(first_);
  if (record) {
    first_ = std::move(record->next);
    --count_;
  }
  return record;
}

void InitMainThreadCallQueue() { main_thread_call_queue.Create("OrvOylMainThreadCallQueue"); }

}  // namespace orv::oyl
