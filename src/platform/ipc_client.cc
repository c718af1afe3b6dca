#include "platform/ipc_client.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <limits>

#include "platform/device_folder.h"
#include "platform/seam.h"
#include "platform/system_call.h"

namespace orv::platform {

int32_t IpcClient::Connect() {
  if (const int32_t error = InjectedError(Call::kIpcConnect)) return error;
  if (socket_) return kErrIpcStillInUse;
  Descriptor folder;
  if (const int32_t error = OpenDeviceFolder(kIpcFolder, false, folder)) return error;
  Descriptor socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (!socket) return ErrorFromErrno(errno);
  const sockaddr_un address = IpcAddress(folder, config_.service_name.data());
  const int32_t result = SystemCall([&] {
    return connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  });
  if (result != 0) return kErrIpcNotConnected;
  if (!PeerIsSameUser(socket)) return kErrAccessDenied;
  socket_ = std::move(socket);
  return 0;
}

int32_t IpcClient::Disconnect() {
  if (const int32_t error = InjectedError(Call::kIpcDisconnect)) return error;
  if (!socket_) return kErrIpcNotConnected;
  socket_ = Descriptor();
  answered_ = false;
  return 0;
}

int32_t IpcClient::Invoke(uint32_t command, std::span<const std::byte> body, uint32_t& request_id) {
  answered_ = false;
  if (const int32_t error = InjectedError(Call::kIpcInvoke, command)) return error;
  if (!socket_) return kErrIpcNotConnected;
  if (body.size() > config_.request_capacity) return kErrInvalidArgument;
  request_id = ++request_id_;
  return SendIpcPacket(socket_, {.request_id = request_id, .word = command}, body);
}

int32_t IpcClient::Wait(uint32_t timeout_us) {
  if (const int32_t error = InjectedError(Call::kIpcWait)) return error;
  if (!socket_) return kErrIpcNotConnected;
  const int timeout_ms = static_cast<int>((uint64_t{timeout_us} + 999) / 1000);
  // Answers to requests that were given up on come first, and are dropped.
  while (!answered_) {
    pollfd readable = {.fd = socket_.get(), .events = POLLIN, .revents = 0};
    const int ready = poll(&readable, 1, timeout_ms);
    if (ready == 0) return kErrWaitTimeout;
    if (ready < 0) return errno == EINTR ? kErrIpcWaitInterrupted : ErrorFromErrno(errno);
    if (const int32_t error = ReceiveIpcPacket(socket_, answer_)) return error;
    answered_ = answer_.header.request_id == request_id_;
  }
  return 0;
}

int32_t IpcClient::GetResult(uint32_t request_id, int32_t& result, std::span<std::byte> answer) {
  if (const int32_t error = InjectedError(Call::kIpcGetResult)) return error;
  if (!answered_ || request_id != request_id_) return kErrUnknownId;
  result = static_cast<int32_t>(answer_.header.word);
  const size_t size = std::min({answer_.size, answer.size(), size_t{config_.answer_capacity}});
  std::copy_n(answer_.body.begin(), size, answer.begin());
  return static_cast<int32_t>(size);
}

int32_t IpcClient::InvokeSyncMethod(uint32_t method, std::span<const std::byte> body,
                                    int32_t& result) {
  uint32_t request_id = 0;
  if (const int32_t error = Invoke(method, body, request_id)) return error;
  int32_t waited = 0;
  do {
    waited = Wait(std::numeric_limits<uint32_t>::max());
  } while (waited == kErrWaitTimeout || waited == kErrIpcWaitInterrupted);
  return waited != 0 ? waited : GetResult(request_id, result, {});
}

}  // namespace orv::platform
