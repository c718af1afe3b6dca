// orv-mail-resident: stands in for the platform's resident mail service. See docs/device-folder.md.

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "oyl/memory/global_heap.h"
#include "oyl/runtime/crt_manager.h"
#include "oyl/runtime/runtime.h"
#include "platform/device_folder.h"
#include "platform/ipc_server.h"
#include "service/resident_service.h"
#include "service/wire.h"

namespace orv::service {
namespace {

// While it lives, the signals that ask a process to end stop the server instead.
class StopOnSignal {
 public:
  explicit StopOnSignal(platform::IpcServer& server) {
    server_ = &server;
    Handle([](int) { server_->Stop(); });
  }
  ~StopOnSignal() { Handle(SIG_IGN); }

 private:
  static void Handle(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
  }

  static inline platform::IpcServer* server_ = nullptr;
};

void Run(const char* root) {
  std::filesystem::create_directories(root);

  // Listening comes first: it is also the lock that keeps a second service off the databases.
  platform::IpcServer server;
  const int32_t error = server.Listen(wire::kServiceName);
  if (error == platform::kErrBusy) throw Failure("a service already runs on this device folder");
  if (error != 0) throw Failure("cannot listen in the folder run/");
  const StopOnSignal stop_on_signal(server);

  Directory::DeviceRoot().Make("app0");
  CreateMailboxDatabases();
  ServiceState state;
  ResidentService service(state);
  std::puts("ready");
  std::fflush(stdout);

  if (server.Serve(service) != 0) throw Failure("cannot wait for requests");
  state.WriteAccessTimes();
}

}  // namespace
}  // namespace orv::service

int main() {
  const char* root = orv::platform::DeviceRoot();
  if (root == nullptr) return EXIT_FAILURE;
  umask(S_IRWXG | S_IRWXO);
  std::signal(SIGPIPE, SIG_IGN);

  // The MIME library takes its working memory from the global heap.
  constexpr orv::oyl::Initializer kInitializers[] = {orv::oyl::CrtMgrInit,
                                                     orv::oyl::GlobalHeapCreate};
  orv::oyl::RuntimeStartup(kInitializers);
  int status = EXIT_SUCCESS;
  try {
    orv::service::Run(root);
  } catch (const std::exception& failure) {
    orv::service::Warn(failure.what());
    status = EXIT_FAILURE;
  }
  orv::oyl::RuntimeShutdown();
  return status;
}
