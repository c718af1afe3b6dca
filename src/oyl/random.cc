#include "oyl/random.h"

#include <atomic>

namespace orv::oyl {
namespace {

// SplitMix64: the state is a counter, so one atomic addition steps it.
constexpr uint64_t kIncrement = 0x9E3779B97F4A7C15;
constinit std::atomic<uint64_t> state = 0;

}  // namespace

void SeedRandom(uint32_t seed) { state = seed; }

int32_t Random() {
  uint64_t bits = state += kIncrement;
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return static_cast<int32_t>(bits >> 33);
}

}  // namespace orv::oyl
