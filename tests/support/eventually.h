#pragma once

#include <chrono>
#include <thread>

namespace orv::test {

// Waits until `condition()` holds. False when it still does not after a time that no healthy run
// comes near.
template <typename Condition>
[[nodiscard]] bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace orv::test
