#include "sqlite_port/engine.h"

#include "sqlite_port/heap_methods.h"
#include "sqlite_port/local_time.h"
#include "sqlite_port/mutex_methods.h"
#include "sqlite_port/vfs.h"

namespace orv::sqlite_port {
namespace {

// Near this use SQLite recycles cached pages and spills its sorts to temporary files. Its defaults
// would take the whole heap.
constexpr sqlite3_int64 kSoftHeapLimit = 512 * 1024;
// The least that a sort collects in memory before it spills.
constexpr unsigned kSortRunPages = 16;

constinit bool started = false;

bool Configure() {
  return sqlite3_config(SQLITE_CONFIG_SERIALIZED) == SQLITE_OK &&
         sqlite3_config(SQLITE_CONFIG_MUTEX, sqlite3DefaultMutex()) == SQLITE_OK &&
         sqlite3_config(SQLITE_CONFIG_MALLOC, HeapMethods()) == SQLITE_OK &&
         // No pages are set aside for a cache before it needs them.
         sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK &&
         sqlite3_config(SQLITE_CONFIG_PMASZ, kSortRunPages) == SQLITE_OK;
}

// A ready-built SQLite takes another localtime() only through its test interface.
void InstallLocalTime() {
  constexpr int kUseGivenFunction = 2;
  int (*local_time)(const void*, void*) = [](const void* time, void* out) -> int {
    return orvLocaltime(static_cast<const std::time_t*>(time), static_cast<std::tm*>(out)) ==
           nullptr;
  };
  sqlite3_test_control(SQLITE_TESTCTRL_LOCALTIME_FAULT, kUseGivenFunction, local_time);
}

}  // namespace

bool StartSqlite() {
  if (started) return true;
  if (!Configure() || sqlite3_initialize() != SQLITE_OK || sqlite3_os_init() != SQLITE_OK) {
    sqlite3_shutdown();
    return false;
  }
  sqlite3_soft_heap_limit64(kSoftHeapLimit);
  InstallLocalTime();
  started = true;
  return true;
}

void StopSqlite() {
  if (!started) return;
  sqlite3_os_end();
  sqlite3_shutdown();
  started = false;
}

bool IsSqliteStarted() { return started; }

}  // namespace orv::sqlite_port
