#include "sqlite_port/mutex_methods.h"

#include <array>
#include <span>

#include "oyl/memory/unique_ptr.h"
#include "platform/kernel.h"

// SQLite leaves this type to the mutex methods.
struct sqlite3_mutex {
  orv::platform::LwMutexWork work;
};

namespace orv::sqlite_port {
namespace {

constexpr int kFirstStaticType = SQLITE_MUTEX_STATIC_MAIN;
constexpr int kLastStaticType = SQLITE_MUTEX_STATIC_VFS3;

struct StaticMutexes {
  std::array<sqlite3_mutex, kLastStaticType - kFirstStaticType + 1> of_type;
  bool initialized = false;
};

constinit StaticMutexes statics;

int32_t orvMutexCreate(int type, sqlite3_mutex& mutex) {
  const uint32_t recursion = type == SQLITE_MUTEX_RECURSIVE ? platform::kAttrRecursive : 0;
  return platform::CreateLwMutex(mutex.work, "OrvSqlite", platform::kAttrPriorityOrder | recursion);
}

// Goes on after a failure, so that no half-deleted set is left to be taken for a whole one.
bool DeleteAll(std::span<sqlite3_mutex> mutexes) {
  bool deleted = true;
  for (sqlite3_mutex& mutex : mutexes) deleted &= platform::DeleteLwMutex(mutex.work) >= 0;
  return deleted;
}

int Init() {
  if (statics.initialized) return SQLITE_OK;
  statics = {};
  for (sqlite3_mutex& mutex : statics.of_type) {
    if (orvMutexCreate(SQLITE_MUTEX_FAST, mutex) < 0) {
      DeleteAll({statics.of_type.data(), &mutex});
      return SQLITE_NOMEM;
    }
  }
  statics.initialized = true;
  return SQLITE_OK;
}

int End() {
  if (!statics.initialized) return SQLITE_OK;
  statics.initialized = false;
  return DeleteAll(statics.of_type) ? SQLITE_OK : SQLITE_NOMEM;
}

// SQLite asks for its first dynamic mutex while it initialises, when sqlite3_malloc() would start
// the initialisation over; so the memory comes straight from the heap.
sqlite3_mutex* Alloc(int type) {
  if (type >= kFirstStaticType) {
    return type <= kLastStaticType ? &statics.of_type[type - kFirstStaticType] : nullptr;
  }
  auto mutex = oyl::MakeUnique<sqlite3_mutex>();
  return mutex != nullptr && orvMutexCreate(type, *mutex) >= 0 ? mutex.release() : nullptr;
}

void Free(sqlite3_mutex* mutex) {
  const oyl::UniquePtr<sqlite3_mutex> owned(mutex);
  if (owned != nullptr) platform::DeleteLwMutex(owned->work);
}

void Enter(sqlite3_mutex* mutex) { platform::LockLwMutex(mutex->work); }

int Try(sqlite3_mutex* mutex) {
  return platform::TryLockLwMutex(mutex->work) < 0 ? SQLITE_BUSY : SQLITE_OK;
}

void Leave(sqlite3_mutex* mutex) { platform::UnlockLwMutex(mutex->work); }

constexpr sqlite3_mutex_methods orvSqliteMutexMethods = {
    .xMutexInit = Init,
    .xMutexEnd = End,
    .xMutexAlloc = Alloc,
    .xMutexFree = Free,
    .xMutexEnter = Enter,
    .xMutexTry = Try,
    .xMutexLeave = Leave,
    .xMutexHeld = nullptr,
    .xMutexNotheld = nullptr,
};

}  // namespace

const sqlite3_mutex_methods* sqlite3DefaultMutex() { return &orvSqliteMutexMethods; }

}  // namespace orv::sqlite_port
