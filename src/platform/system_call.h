// Calling the operating system as a guest in someone else's process.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdint>

#include "platform/error.h"

namespace orv::platform {

// Repeats `call` while a signal of the host interrupts it. Answers its result, or the code for
// its errno.
template <typename Function>
auto SystemCall(Function call) {
  while (true) {
    const auto result = call();
    if (result >= 0) return result;
    if (errno != EINTR) return static_cast<decltype(result)>(ErrorFromErrno(errno));
  }
}

// Blocks signals on the calling thread for its own life.
class BlockedSignals {
 public:
  explicit BlockedSignals(const sigset_t& signals) {
    pthread_sigmask(SIG_BLOCK, &signals, &previous_);
  }
  BlockedSignals(const BlockedSignals&) = delete;
  BlockedSignals& operator=(const BlockedSignals&) = delete;
  ~BlockedSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_ = {};
};

}  // namespace orv::platform
