// The runtime manager: two recursive locks that exist before everything else and outlast it. A
// failure of one of them, or a misuse, prints an assertion and stops the process.
#pragma once

#include <array>
#include <cstddef>

#include "platform/kernel.h"

namespace orv::oyl {

using CrtLockSlots = std::array<platform::LwMutexWork, 2>;

// The slot that guards the exit list.
inline constexpr size_t kExitListSlot = 1;

// Static initialiser, the first: creates the locks and registers CrtMgrDeleteLocks().
void CrtMgrInit();
void CrtMgrDeleteLocks();

// Null before CrtMgrInit() and after CrtMgrDeleteLocks().
CrtLockSlots* CrtMgrGet();

void CrtMgrLock(CrtLockSlots& slots, size_t slot);
void CrtMgrUnlock(CrtLockSlots& slots, size_t slot);

}  // namespace orv::oyl
