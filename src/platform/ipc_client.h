// Inter-process calls (OrvIpmi), the caller's side. A service listens on the Unix socket
// run/<its name> of the device folder; both sides accept only a peer of their own user.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/descriptor.h"
#include "platform/error.h"
#include "platform/ipc_packet.h"

namespace orv::platform {

struct IpcClientConfig {
  std::array<char, 16> service_name = {};        // NUL-terminated.
  uint32_t request_capacity = kIpcBodyCapacity;  // At most kIpcBodyCapacity,
  uint32_t answer_capacity = kIpcBodyCapacity;   // and this too.
  uint32_t connection_mode = 0;                  // Kept; there is one kind of connection.
};

// One connection with at most one request under way. The object is all the working memory that the
// connection needs, so its owner decides where that comes from. It is not thread-safe: threads
// that share it hold a lock of their own from Invoke() to GetResult().
//
// Once the service has gone, every call answers kErrIpcNotConnected.
class IpcClient {
 public:
  explicit IpcClient(const IpcClientConfig& config) : config_(config) {}

  [[nodiscard]] int32_t Connect();
  // The destructor disconnects too.
  int32_t Disconnect();

  // Sends a request and gives out its id. The answer to an earlier request is forgotten.
  [[nodiscard]] int32_t Invoke(uint32_t command, std::span<const std::byte> body,
                               uint32_t& request_id);
  // Waits for the answer to the last request. After kErrWaitTimeout or kErrIpcWaitInterrupted the
  // wait can be repeated.
  [[nodiscard]] int32_t Wait(uint32_t timeout_us);
  // After a successful Wait(): gives out the service's result word, copies as much of the answer's
  // body as `answer` holds, and answers the number of bytes copied.
  [[nodiscard]] int32_t GetResult(uint32_t request_id, int32_t& result,
                                  std::span<std::byte> answer);

  // A whole exchange that waits as long as the service takes and drops the answer's body.
  [[nodiscard]] int32_t InvokeSyncMethod(uint32_t method, std::span<const std::byte> body,
                                         int32_t& result);

 private:
  IpcClientConfig config_;
  Descriptor socket_;
  uint32_t request_id_ = 0;
  bool answered_ = false;
  IpcPacket answer_;
};

}  // namespace orv::platform
