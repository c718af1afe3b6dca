#pragma once

#include <cstddef>
#include <initializer_list>

#include "oyl/runtime/runtime.h"

namespace orv::test {

// Starts the framework's runtime, with `more` initialisers after its own, and stops it again.
// Aborts the process if the global heap is not by then as free as it was after the start.
class ScopedRuntime {
 public:
  explicit ScopedRuntime(std::initializer_list<oyl::Initializer> more = {});
  ScopedRuntime(const ScopedRuntime&) = delete;
  ScopedRuntime& operator=(const ScopedRuntime&) = delete;
  ~ScopedRuntime();

 private:
  size_t free_at_start_;
};

size_t HeapFreeBytes();
// The most bytes of the global heap that were in use at once since the last call.
size_t TakeHeapPeak();

}  // namespace orv::test
