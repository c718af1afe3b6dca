// The one place where tests reach into the platform: to watch calls, make them fail and shorten
// delays. The module exports no way to install a seam, so there it costs one load per call.
#pragma once

#include <atomic>
#include <cstdint>

namespace orv::platform {

// The calls that pass the seam. A comment names the detail that travels with the call.
enum class Call {
  kHeapAlloc,  // The size; also each reallocation.
  kAllocMemoryBlock,
  kCreateLwMutex,
  kDeleteLwMutex,
  kCreateSemaphore,
  kCreateNamedMutex,
  kOpenNamedMutex,
  kCreateThread,  // The priority.
  kStartThread,
  kDelay,     // The microseconds asked for. Cannot fail.
  kFileOpen,  // The flags.
  kFileClose,
  kFileRead,
  kFileWrite,
  kFileSeek,
  kFileTruncate,
  kFileSync,
  kFileLock,  // The LockCommand.
  kFileProbeLock,
  kFileControl,  // The command.
  kFileStatus,
  kFileRemove,
  kDirectoryMake,
  kDirectoryRemove,
  kDirectoryOpen,
  kDirectoryRead,
  kMount,  // The MountId.
  kUnmount,
  kKeepAwakeTake,
  kKeepAwakeRelease,
  kNetworkClock,
  kFormatTime,
  kIpcConnect,
  kIpcDisconnect,
  kIpcInvoke,  // The command.
  kIpcWait,
  kIpcGetResult,
  kRegistry,
  kAppParam,  // The AppParameter.
  kUserLookup,
};

class Seam {
 public:
  // Runs on the calling thread before the call does anything. A result other than 0 is returned
  // by the call in place of its work.
  virtual int32_t Intercept(Call call, int64_t detail) = 0;

  // How long a delay of `microseconds` really lasts.
  virtual uint32_t ScaleDelay(uint32_t microseconds) = 0;

 protected:
  ~Seam() = default;
};

// Null unless a test has installed a seam, which must outlive every call that can see it.
inline constinit std::atomic<Seam*> installed_seam = nullptr;

// The error that a test wants `call` to answer, or 0.
inline int32_t InjectedError(Call call, int64_t detail = 0) {
  Seam* seam = installed_seam.load(std::memory_order_acquire);
  return seam == nullptr ? 0 : seam->Intercept(call, detail);
}

}  // namespace orv::platform
