#pragma once

#include <atomic>
#include <cstdint>

namespace orv::message_lib {

// The thread that dispatches every job queue, once each period.
class Pump {
 public:
  Pump() = default;
  Pump(const Pump&) = delete;
  Pump& operator=(const Pump&) = delete;

  // False when the kernel gives no thread. Stop() must follow either way.
  [[nodiscard]] bool Start();
  // Waits for the thread's end.
  void Stop();

 private:
  static void MavMessagePumpThreadMain(void* pump);

  int32_t pumpThreadId_ = 0;
  std::atomic<bool> pumpStop_ = false;
};

}  // namespace orv::message_lib
