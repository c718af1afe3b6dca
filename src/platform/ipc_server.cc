#include "platform/ipc_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/device_folder.h"
#include "platform/system_call.h"

namespace orv::platform {
namespace {

// The order of the descriptors that Serve() waits on.
enum : size_t { kStopEvent, kListener, kFirstPeer };

pollfd Readable(const Descriptor& descriptor) {
  return {.fd = descriptor.get(), .events = POLLIN, .revents = 0};
}

}  // namespace

IpcServer::~IpcServer() {
  if (listener_) unlinkat(folder_.get(), name_.c_str(), 0);
}

int32_t IpcServer::Listen(const char* service_name) {
  name_ = service_name;
  if (const int32_t error = OpenDeviceFolder(kIpcFolder, true, folder_)) return error;
  // The lock dies with its process, which the socket's name does not.
  lock_ = Descriptor(openat(folder_.get(), (name_ + ".lock").c_str(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (!lock_ || flock(lock_.get(), LOCK_EX | LOCK_NB) != 0) return ErrorFromErrno(errno);
  unlinkat(folder_.get(), service_name, 0);

  stop_event_ = Descriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!stop_event_) return ErrorFromErrno(errno);
  listener_ = Descriptor(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  const sockaddr_un address = IpcAddress(folder_, service_name);
  const bool listening =
      listener_ && fchmod(listener_.get(), S_IRUSR | S_IWUSR) == 0 &&
      bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      listen(listener_.get(), SOMAXCONN) == 0;
  return listening ? 0 : ErrorFromErrno(errno);
}

int32_t IpcServer::Serve(IpcHandler& handler) {
  int ready = 0;
  std::vector<pollfd> waits;
  while (true) {
    waits = {Readable(stop_event_), Readable(listener_)};
    for (const Peer& peer : peers_) waits.push_back(Readable(peer.socket));
    ready = SystemCall([&] { return poll(waits.data(), waits.size(), /*timeout=*/-1); });
    if (ready < 0 || waits[kStopEvent].revents != 0) break;

    for (size_t index = 0; index < peers_.size(); ++index) {
      Peer& peer = peers_[index];
      if (waits[kFirstPeer + index].revents == 0 || ServeRequest(peer, handler)) continue;
      handler.OnDisconnect(peer.id);
      peer.socket = Descriptor();
    }
    std::erase_if(peers_, [](const Peer& peer) { return !peer.socket; });
    if (waits[kListener].revents != 0) Accept();
  }
  for (const Peer& peer : peers_) handler.OnDisconnect(peer.id);
  peers_.clear();
  return std::min(ready, 0);
}

void IpcServer::Stop() { eventfd_write(stop_event_.get(), 1); }

void IpcServer::Accept() {
  Descriptor socket(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
  if (socket && PeerIsSameUser(socket)) peers_.push_back({++last_peer_id_, std::move(socket)});
}

bool IpcServer::ServeRequest(const Peer& peer, IpcHandler& handler) {
  IpcPacket request;
  const int32_t error = ReceiveIpcPacket(peer.socket, request);
  if (error == kErrIpcNotConnected) return false;
  const std::optional<IpcAnswer> answer =
      error != 0 ? IpcAnswer{.result = error, .body = {}}
                 : handler.OnRequest(peer.id, request.header.word,
                                     std::span(request.body).first(request.size));
  if (!answer) return false;
  const IpcHeader header = {.request_id = request.header.request_id,
                            .word = static_cast<uint32_t>(answer->result)};
  return SendIpcPacket(peer.socket, header, answer->body) == 0;
}

}  // namespace orv::platform
