#include <set>
#include <thread>

#include "port_fixture.h"

namespace orv::sqlite_port {
namespace {

using test::Call;

using EngineTest = PortTest;

int TryOnAnotherThread(sqlite3_mutex* mutex) {
  int result = -1;
  std::thread([&] {
    result = sqlite3_mutex_try(mutex);
    if (result == SQLITE_OK) sqlite3_mutex_leave(mutex);
  }).join();
  return result;
}

TEST_F(EngineTest, EveryStaticMutexIsOneOfItsOwn) {
  std::set<sqlite3_mutex*> mutexes;
  for (int type = 2; type <= 13; ++type) {
    sqlite3_mutex* mutex = sqlite3_mutex_alloc(type);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(sqlite3_mutex_alloc(type), mutex);
    EXPECT_EQ(TryOnAnotherThread(mutex), SQLITE_OK);
    mutexes.insert(mutex);
  }
  EXPECT_EQ(mutexes.size(), 12u);
}

TEST_F(EngineTest, OnlyARecursiveMutexLetsItsHolderInAgain) {
  for (const int type : {SQLITE_MUTEX_FAST, SQLITE_MUTEX_RECURSIVE}) {
    sqlite3_mutex* mutex = sqlite3_mutex_alloc(type);
    sqlite3_mutex_enter(mutex);
    const bool again = sqlite3_mutex_try(mutex) == SQLITE_OK;
    EXPECT_EQ(again, type == SQLITE_MUTEX_RECURSIVE);
    if (again) sqlite3_mutex_leave(mutex);
    EXPECT_EQ(TryOnAnotherThread(mutex), SQLITE_BUSY);
    sqlite3_mutex_leave(mutex);
    EXPECT_EQ(TryOnAnotherThread(mutex), SQLITE_OK);
    sqlite3_mutex_free(mutex);
  }
}

TEST_F(EngineTest, MemoryComesFromTheGlobalHeap) {
  const size_t before = test::HeapFreeBytes();
  void* block = sqlite3_realloc(sqlite3_malloc(10), 100'000);
  EXPECT_EQ(sqlite3_msize(block), 100'000u);
  EXPECT_LT(test::HeapFreeBytes(), before - 100'000);
  EXPECT_EQ(sqlite3_realloc(block, 3'000'000), nullptr);
  sqlite3_free(block);
}

TEST_F(EngineTest, StartsAgainAfterAnyFailureOfItsStartOrStop) {
  StopSqlite();
  const size_t free_bytes = test::HeapFreeBytes();
  int failed_starts = 0;
  for (int n = 1, fired = true; fired; ++n) {
    faults_.FailNth({Call::kHeapAlloc, Call::kCreateLwMutex, Call::kDeleteLwMutex}, n);
    if (!StartSqlite()) ++failed_starts;
    StopSqlite();
    fired = faults_.Fired();
    faults_.Lift();
    ASSERT_EQ(test::HeapFreeBytes(), free_bytes) << n;

    ASSERT_TRUE(StartSqlite()) << n;
    EXPECT_STREQ(Vfs()->zName, "tiq8");
    EXPECT_EQ(TryOnAnotherThread(sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_MAIN)), SQLITE_OK);
    StopSqlite();
  }
  EXPECT_GT(failed_starts, 12);
}

}  // namespace
}  // namespace orv::sqlite_port
