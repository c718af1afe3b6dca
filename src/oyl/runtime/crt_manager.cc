/*
 * Keeps two system locks and a flag that tells whether they may be used. CrtMgrInit() creates them
 * and registers their deletion; callers then fetch the slots with CrtMgrGet() and pass them to the
 * lock and unlock functions. A failed check prints its number and traps.
 */
#include "oyl/runtime/crt_manager.h"

#include "oyl/runtime/runtime.h"

namespace orv::oyl {
namespace {

// The line numbers by which the assertions are known. They are fixed, like the source name.
enum class Assertion : unsigned {
  kInitializedOnce = 36,
  kCreated = 48,
  kDeleted = 65,
  kLockSlotExists = 75,
  kLocked = 78,
  kUnlockSlotExists = 85,
  kUnlocked = 88,
};

struct CrtManager {
  CrtLockSlots slots;
  bool exists = false;
};

constinit CrtManager manager;

void Assert(bool holds, Assertion assertion) {
  if (holds) return;
  platform::DebugPrint("[OYL C/C++ Runtime Mgr] %s:%u: INTERNAL ASSERION FAILURE\n",
                       "oyl/src/std/stdc++/oyl_crt_mgr", static_cast<unsigned>(assertion));
  platform::Trap();
}

}  // namespace

void CrtMgrInit() {
  Assert(!manager.exists, Assertion::kInitializedOnce);
  char name[] = "OrvOylCrtMutex0";
  for (platform::LwMutexWork& slot : manager.slots) {
    constexpr uint32_t kAttributes = platform::kAttrPriorityOrder | platform::kAttrRecursive;
    Assert(platform::CreateLwMutex(slot, name, kAttributes) == 0, Assertion::kCreated);
    // sizeof counts the terminator, so this is the final digit: the locks are named
    // OrvOylCrtMutex0 and OrvOylCrtMutex1.
    ++name[sizeof name - 2];
  }
  // Set before AtShutdown(), whose exit list takes one of these locks and traps when CrtMgrGet()
  // answers null.
  manager.exists = true;
  AtShutdown(nullptr, [](void*) { CrtMgrDeleteLocks(); });
}

void CrtMgrDeleteLocks() {
  // Cleared first, so that CrtMgrGet() hands out no lock that is being deleted.
  manager.exists = false;
  for (platform::LwMutexWork& slot : manager.slots) {
    Assert(platform::DeleteLwMutex(slot) == 0, Assertion::kDeleted);
  }
}

CrtLockSlots* CrtMgrGet() { return manager.exists ? &manager.slots : nullptr; }

void CrtMgrLock(CrtLockSlots& slots, size_t slot) {
  Assert(slot < slots.size(), Assertion::kLockSlotExists);
  Assert(platform::LockLwMutex(slots[slot]) == 0, Assertion::kLocked);
}

void CrtMgrUnlock(CrtLockSlots& slots, size_t slot) {
  Assert(slot < slots.size(), Assertion::kUnlockSlotExists);
  Assert(platform::UnlockLwMutex(slots[slot]) == 0, Assertion::kUnlocked);
}

}  // namespace orv::oyl
