// The thread manager (OrvThreadmgr): threads, delays and the caller's ids.
#pragma once

#include <cstdint>

#include "platform/error.h"
#include "platform/memory_block.h"

namespace orv::platform {

using ThreadEntry = void (*)(void* argument);

// Kept with the thread; none of it changes how the host schedules it.
struct ThreadOptions {
  uint32_t attributes = 0;
  uint32_t processor_mask = 0;
  uint32_t stack_memory_type = kMemoryTypeCached;
};

// Answers the id (above 0) of a new thread that does not run yet. `stack_size` is a floor.
int32_t CreateThread(const char* name, ThreadEntry entry, int32_t priority, uint32_t stack_size,
                     const ThreadOptions& options = {});

// Runs `entry(argument)` on the thread, with the host's signals blocked. A thread starts once, and
// ends by returning from its entry.
int32_t StartThread(int32_t id, void* argument);

// Waits until the thread has ended; may be repeated. Answers kErrWrongThreadState for a thread
// that was never started and for the caller's own.
int32_t WaitThreadEnd(int32_t id);

// Releases the thread and its stack, after waiting for its end if it was started.
int32_t DeleteThread(int32_t id);

void DelayThread(uint32_t microseconds);

// The id that CreateThread gave for the calling thread, or another positive number on a thread of
// the host.
int32_t CurrentThreadId();
int32_t CurrentProcessId();

}  // namespace orv::platform
