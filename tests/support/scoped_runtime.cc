/*
 * Starts the oyl runtime for a test and shuts it down afterwards, aborting the program if global
 * heap memory was not given back in between.
 */
#include "support/scoped_runtime.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "oyl/jobs/job_queue.h"
#include "oyl/memory/global_heap.h"
#include "oyl/memory/heap_allocator.h"
#include "oyl/runtime/crt_manager.h"
#include "oyl/threads/thread.h"

namespace orv::test {

ScopedRuntime::ScopedRuntime(std::initializer_list<oyl::Initializer> more) {
  // The basic initializers come first, so those in `more` can build on them.
  std::vector<oyl::Initializer> initializers = {
      oyl::CrtMgrInit, oyl::GlobalHeapCreate, oyl::InitJobQueueRegistry,
      oyl::InitDefaultThreadPriorities, oyl::InitDefaultThreadOptions};
  for (const oyl::Initializer initializer : more) initializers.push_back(initializer);
  oyl::RuntimeStartup(initializers);
  // Measured after startup, so what the initializers allocate does not count as a leak.
  free_at_start_ = HeapFreeBytes();
}

ScopedRuntime::~ScopedRuntime() {
  // Whatever the test allocated on the global heap must be freed before this object is destroyed.
  if (HeapFreeBytes() < free_at_start_) {
    fprintf(stderr, "%zu bytes of the global heap were leaked\n", free_at_start_ - HeapFreeBytes());
    abort();
  }
  oyl::RuntimeShutdown();
}

size_t HeapFreeBytes() { return oyl::GlobalHeap()->FreeBytes(); }

size_t TakeHeapPeak() { return oyl::GlobalHeap()->TakePeakUse(); }

}  // namespace orv::test
