// The global heap against malloc behind a mutex.

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <random>
#include <vector>

#include "oyl/memory/global_heap.h"
#include "support/comparison.h"
#include "support/scoped_runtime.h"

namespace orv::bench {
namespace {

struct OurHeap {
  void* Allocate(size_t size) { return oyl::GlobalHeapAlloc(size); }
  void Free(void* block) { oyl::GlobalHeapFree(block); }
};

struct LockedMalloc {
  void* Allocate(size_t size) {
    std::lock_guard lock(mutex);
    return malloc(size);
  }
  void Free(void* block) {
    std::lock_guard lock(mutex);
    free(block);
  }

  std::mutex mutex;
};

// An iteration frees a random one of the live blocks and allocates another. Sizes are spread evenly
// over the powers of two from 16 bytes to `max_size`.
template <typename Heap>
Workload Churn(size_t live_blocks, size_t max_size) {
  return [=](benchmark::State& state) {
    struct Step {
      uint32_t slot;
      uint32_t size;
    };
    std::mt19937 random(1);
    std::uniform_real_distribution<double> exponent(4, std::log2(max_size));
    std::vector<Step> steps(1 << 16);
    for (Step& step : steps) {
      step = {static_cast<uint32_t>(random() % live_blocks),
              static_cast<uint32_t>(std::exp2(exponent(random)))};
    }

    Heap heap;
    std::vector<void*> blocks(live_blocks);
    for (size_t slot = 0; slot < live_blocks; ++slot) {
      blocks[slot] = heap.Allocate(steps[slot].size);
    }
    size_t next = 0;
    for (auto _ : state) {
      const Step step = steps[next++ % steps.size()];
      heap.Free(blocks[step.slot]);
      blocks[step.slot] = heap.Allocate(step.size);
      if (blocks[step.slot] == nullptr) abort();
    }
    for (void* block : blocks) heap.Free(block);
  };
}

}  // namespace

void RunBenchmarks() {
  const test::ScopedRuntime runtime;
  // These blocks are 4.2 KiB on average, so they fill half of the heap.
  constexpr size_t kLiveBlocks = 244;
  constexpr size_t kMaxSize = 32 << 10;
  Compare("heap: free and allocate, 16 B to 32 KiB", Churn<OurHeap>(kLiveBlocks, kMaxSize),
          "malloc behind a mutex", Churn<LockedMalloc>(kLiveBlocks, kMaxSize), 3.0);
  Compare("heap: up to 1 KiB, 4,000 live blocks", Churn<OurHeap>(4000, 1024),
          "the same, 250 live blocks", Churn<OurHeap>(250, 1024), 1.25);
}

}  // namespace orv::bench
