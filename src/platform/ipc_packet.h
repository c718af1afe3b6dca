// What both sides of an inter-process call share: the packet and the socket that carries it.
#pragma once

#include <sys/un.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/descriptor.h"

namespace orv::platform {

inline constexpr size_t kIpcBodyCapacity = 3840;

// A request or an answer is one packet of a SOCK_SEQPACKET socket: this header, then the body.
struct IpcHeader {
  uint32_t request_id = 0;
  uint32_t word = 0;  // The command of a request, the result of an answer.
};
static_assert(sizeof(IpcHeader) == 8);

struct IpcPacket {
  IpcHeader header;
  std::array<std::byte, kIpcBodyCapacity> body;
  size_t size = 0;  // Of the body.
};

// Never waits and raises no signal.
int32_t SendIpcPacket(const Descriptor& socket, const IpcHeader& header,
                      std::span<const std::byte> body);

// Takes the packet that is waiting. kErrIpcProtocol for one that is too short or too long, with
// what there was of its header; kErrIpcNotConnected when the peer has gone.
int32_t ReceiveIpcPacket(const Descriptor& socket, IpcPacket& packet);

// The address of the socket `name` in the open `folder`, however long that folder's path is.
// Valid while the folder stays open.
sockaddr_un IpcAddress(const Descriptor& folder, const char* name);

bool PeerIsSameUser(const Descriptor& socket);

inline constexpr char kIpcFolder[] = "run";

}  // namespace orv::platform
