#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "mail_client/call_id.h"
#include "oyl/threads/mutex.h"

namespace orv::mail_client {

struct ClientState;

// One argument of a call: a number, an enumerator or a pointer. An operation takes it as the type
// of its parameter; as a bool, any word other than 0 is true.
class CallArgument {
 public:
  CallArgument() = default;

  template <typename T>
  explicit CallArgument(T value) {
    if constexpr (std::is_pointer_v<T>) {
      word_ = std::bit_cast<uintptr_t>(value);
    } else if constexpr (!std::is_null_pointer_v<T>) {
      word_ = static_cast<uint32_t>(value);
    }
  }

  template <typename T>
  T As() const {
    if constexpr (std::is_pointer_v<T>) {
      return std::bit_cast<T>(word_);
    } else {
      return static_cast<T>(word_);
    }
  }

 private:
  uintptr_t word_ = 0;
};

// One call on its way to the executor. A synchronous record stays its caller's; an asynchronous one
// belongs to the client once it is posted.
struct MailCallRecord {
  CallId callId = CallId::kInitialize;
  uint32_t requestId = 0;
  std::array<CallArgument, 10> args;
  ClientState* state = nullptr;  // Of the client that it was posted to.

  // Only for a synchronous call. The mutex guards `finished`, which publishes `result`; a call that
  // is dropped keeps the result that it was posted with.
  int32_t result = 0;
  bool finished = false;
  oyl::Cond* syncCond = nullptr;
  oyl::Mutex* syncMutex = nullptr;
};

}  // namespace orv::mail_client
