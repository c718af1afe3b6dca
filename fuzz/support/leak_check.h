#pragma once

#include <cstddef>

#include "support/require.h"
#include "support/scoped_runtime.h"

namespace orv::fuzz {

// Holds one run to giving back all that it takes from the global heap. The runtime is kept from run
// to run, because starting it costs more than most runs do.
class LeakCheck {
 public:
  LeakCheck() = default;
  LeakCheck(const LeakCheck&) = delete;
  LeakCheck& operator=(const LeakCheck&) = delete;
  ~LeakCheck() { Require(test::HeapFreeBytes() >= free_at_start_, "a run leaks nothing"); }

 private:
  const size_t free_at_start_ = test::HeapFreeBytes();
};

}  // namespace orv::fuzz
