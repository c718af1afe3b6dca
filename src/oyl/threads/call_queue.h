#pragma once

#include <cstdint>

#include "oyl/memory/unique_ptr.h"
#include "oyl/text/oyl_string.h"
#include "oyl/threads/mutex.h"

namespace orv::oyl {

// A deferred call.
struct CallRecord {
  OylString name;
  void (*function)(void* argument) = nullptr;
  void* argument = nullptr;
  UniquePtr<CallRecord> next;
};

// Calls that any thread posts and one thread runs, first in first out. The queue wakes nobody: its
// owner pairs it with a signal.
class CallQueue {
 public:
  using Function = void (*)(void* argument);

  explicit CallQueue(const char* name) : mutex_(name) {}
  // Drops the calls that are still listed without running them.
  ~CallQueue() { DiscardAll(nullptr); }

  // Copies `name`. False, with nothing posted, when there is no memory.
  [[nodiscard]] bool Post(const char* name, Function function, void* argument);

  // Runs calls until none is left. The lock is not held while one runs, so it may post more.
  void RunAll();

  // Empties the queue without running its calls. `release`, unless null, is handed the argument
  // of each, so that the owner can free it.
  void DiscardAll(Function release);

  uint32_t Count() const;

 private:
  // Null when the queue is empty.
  UniquePtr<CallRecord> TakeFirst();

  mutable Mutex mutex_;
  UniquePtr<CallRecord> first_;
  CallRecord* last_ = nullptr;
  uint32_t count_ = 0;
};

// Static initialiser: creates the queue "OrvOylMainThreadCallQueue".
void InitMainThreadCallQueue();

}  // namespace orv::oyl
