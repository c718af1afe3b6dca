#pragma once

#include <sys/types.h>

#include <filesystem>

namespace orv::test {

// The real orv-mail-resident, running on the device folder that ORV_ROOT names. It is killed when
// the thread that started it ends, so it never outlives a test.
class ServiceProcess {
 public:
  // Returns once the service listens; throws when it ends instead. Its standard error is appended
  // to `log`, or shared with ours when that is empty.
  explicit ServiceProcess(const std::filesystem::path& log = {});
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;
  // Stops a service that was neither stopped nor killed, and aborts unless it ends cleanly: a crash
  // or a sanitizer's finding in the service fails the test.
  ~ServiceProcess();

  // Sends SIGTERM and waits for the end. Answers whether the exit status was 0.
  bool Stop();
  // Sends SIGKILL and waits for the end.
  void Kill();

  // 0 after Stop() or Kill().
  pid_t pid() const { return pid_; }

 private:
  bool EndBy(int signal);

  pid_t pid_ = 0;
};

}  // namespace orv::test
