#include "support/service_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/descriptor.h"

namespace orv::test {
namespace {

using platform::Descriptor;

// Runs in the child of a process that may have threads, so it makes system calls only.
[[noreturn]] void BecomeService(pid_t parent, int output, const char* log) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(EXIT_FAILURE);
  dup2(output, STDOUT_FILENO);
  if (*log != '\0') {
    dup2(open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR), STDERR_FILENO);
  }
  execl(ORV_SERVICE_PROGRAM, ORV_SERVICE_PROGRAM, nullptr);
  _exit(EXIT_FAILURE);
}

std::string ReadLine(const Descriptor& input) {
  std::string line;
  char c = 0;
  while (TEMP_FAILURE_RETRY(read(input.get(), &c, 1)) == 1 && c != '\n') line += c;
  return line;
}

}  // namespace

ServiceProcess::ServiceProcess(const std::filesystem::path& log) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the service");
  const Descriptor input(ends[0]);
  Descriptor output(ends[1]);

  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("no process for the service");
  if (pid_ == 0) BecomeService(parent, output.get(), log.c_str());

  output = Descriptor();
  if (ReadLine(input) != "ready") {
    Kill();
    throw std::runtime_error("the service did not start");
  }
}

ServiceProcess::~ServiceProcess() {
  if (pid_ == 0 || Stop()) return;
  std::fputs("the service did not end cleanly\n", stderr);
  std::abort();
}

bool ServiceProcess::Stop() { return EndBy(SIGTERM); }

void ServiceProcess::Kill() { EndBy(SIGKILL); }

bool ServiceProcess::EndBy(int signal) {
  const pid_t pid = std::exchange(pid_, 0);
  if (pid == 0) return false;
  kill(pid, signal);
  int status = 0;
  return TEMP_FAILURE_RETRY(waitpid(pid, &status, 0)) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == EXIT_SUCCESS;
}

}  // namespace orv::test
