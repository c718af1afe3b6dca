#include "platform/ipc_packet.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

#include "platform/system_call.h"

namespace orv::platform {

int32_t SendIpcPacket(const Descriptor& socket, const IpcHeader& header,
                      std::span<const std::byte> body) {
  if (body.size() > kIpcBodyCapacity) return kErrInvalidArgument;
  iovec pieces[] = {{const_cast<IpcHeader*>(&header), sizeof header},
                    {const_cast<std::byte*>(body.data()), body.size()}};
  msghdr message = {};
  message.msg_iov = pieces;
  message.msg_iovlen = std::size(pieces);
  const ssize_t sent =
      SystemCall([&] { return sendmsg(socket.get(), &message, MSG_NOSIGNAL | MSG_DONTWAIT); });
  if (sent >= 0) return 0;
  return sent == kErrBusy ? kErrBusy : kErrIpcNotConnected;
}

int32_t ReceiveIpcPacket(const Descriptor& socket, IpcPacket& packet) {
  packet.header = {};
  iovec pieces[] = {{&packet.header, sizeof packet.header},
                    {packet.body.data(), packet.body.size()}};
  msghdr message = {};
  message.msg_iov = pieces;
  message.msg_iovlen = std::size(pieces);
  const ssize_t received =
      SystemCall([&] { return recvmsg(socket.get(), &message, MSG_DONTWAIT); });
  if (received <= 0) return kErrIpcNotConnected;
  if (static_cast<size_t>(received) < sizeof packet.header ||
      (message.msg_flags & MSG_TRUNC) != 0) {
    return kErrIpcProtocol;
  }
  packet.size = static_cast<size_t>(received) - sizeof packet.header;
  return 0;
}

// An address holds only 107 characters, so the folder is named by its descriptor.
sockaddr_un IpcAddress(const Descriptor& folder, const char* name) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  snprintf(address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d/%s", folder.get(), name);
  return address;
}

bool PeerIsSameUser(const Descriptor& socket) {
  ucred peer = {};
  socklen_t size = sizeof peer;
  return getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == geteuid();
}

}  // namespace orv::platform
