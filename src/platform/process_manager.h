// The process manager (OrvProcessmgr): the hold that keeps the device from suspending the process.
// This host never does, so the holds are only counted.
#pragma once

#include <cstdint>

namespace orv::platform {

[[nodiscard]] int32_t TakeKeepAwake();
// Answers kErrNotOwner when no hold is taken.
int32_t ReleaseKeepAwake();

}  // namespace orv::platform
