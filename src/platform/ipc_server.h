// Inter-process calls, the service's side. Not part of the module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/descriptor.h"
#include "platform/error.h"
#include "platform/ipc_packet.h"

namespace orv::platform {

// Names a connection. Never used twice by one server.
using IpcPeerId = uint64_t;

struct IpcAnswer {
  int32_t result = 0;
  std::vector<std::byte> body;  // At most kIpcBodyCapacity bytes.
};

// Called on the thread that runs IpcServer::Serve().
class IpcHandler {
 public:
  // Without an answer the connection is closed.
  virtual std::optional<IpcAnswer> OnRequest(IpcPeerId peer, uint32_t command,
                                             std::span<const std::byte> body) = 0;
  virtual void OnDisconnect(IpcPeerId peer) = 0;

 protected:
  ~IpcHandler() = default;
};

// Serves any number of clients on one thread, a request at a time. A malformed packet is answered
// with kErrIpcProtocol; a client that does not take its answers is disconnected.
class IpcServer {
 public:
  IpcServer() = default;
  IpcServer(const IpcServer&) = delete;
  IpcServer& operator=(const IpcServer&) = delete;
  // Removes the socket.
  ~IpcServer();

  // Answers kErrBusy when the service runs already. A socket left by a dead one is replaced.
  [[nodiscard]] int32_t Listen(const char* service_name);
  // Returns 0 after Stop(), with every client disconnected.
  int32_t Serve(IpcHandler& handler);
  // May be called from any thread and from a signal handler, once Listen() has succeeded.
  void Stop();

 private:
  struct Peer {
    IpcPeerId id;
    Descriptor socket;
  };

  void Accept();
  // Answers whether the connection stays.
  static bool ServeRequest(const Peer& peer, IpcHandler& handler);

  std::string name_;
  Descriptor folder_;
  Descriptor lock_;
  Descriptor listener_;
  Descriptor stop_event_;
  std::vector<Peer> peers_;
  IpcPeerId last_peer_id_ = 0;
};

}  // namespace orv::platform
