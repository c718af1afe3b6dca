#include "platform/process_manager.h"

#include <atomic>

#include "platform/error.h"
#include "platform/seam.h"

namespace orv::platform {
namespace {

constinit std::atomic<uint32_t> keep_awake_holds = 0;

}  // namespace

int32_t TakeKeepAwake() {
  if (const int32_t error = InjectedError(Call::kKeepAwakeTake)) return error;
  ++keep_awake_holds;
  return 0;
}

int32_t ReleaseKeepAwake() {
  if (const int32_t error = InjectedError(Call::kKeepAwakeRelease)) return error;
  for (uint32_t holds = keep_awake_holds; holds > 0;) {
    if (keep_awake_holds.compare_exchange_weak(holds, holds - 1)) return 0;
  }
  return kErrNotOwner;
}

}  // namespace orv::platform
