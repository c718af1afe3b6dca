/*
 * Takes the runtime through its life: repeated starts and stops, the handlers that run at
 * shutdown, finalizing by module handle, and the assertions that end the process. Handlers append
 * letters to a string, so their order can be compared as text. Most tests start the runtime for
 * themselves instead of sharing a fixture, since starting and stopping is what they examine.
 */
#include "oyl/runtime/runtime.h"

#include <gmock/gmock.h>

#include <string>

#include "oyl/memory/global_heap.h"
#include "oyl/runtime/crt_manager.h"
#include "oyl/runtime/exit_list.h"
#include "oyl/text/oyl_string.h"
#include "oyl/threads/call_queue.h"
#include "oyl/threads/mutex.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"

namespace orv::oyl {
namespace {

using test::Call;

// A template, because a handler is a plain function that cannot capture its letter.
template <char kLetter>
void Note(void* log) {
  *static_cast<std::string*>(log) += kLetter;
}

TEST(Runtime, StartsAndStopsAnyNumberOfTimes) {
  // More rounds than the platform has memory blocks, so that a lost one would show.
  for (int round = 0; round < 50; ++round) {
    {
      test::ScopedRuntime runtime(
          {InitEmptyWideStrings, nullptr, InitMainThreadLock, InitMainThreadCallQueue});
      // Less than 1024 bytes may be in use, in the last round as in the first.
      ASSERT_GT(test::HeapFreeBytes(), kGlobalHeapSize - 1024);
    }
    ASSERT_EQ(CrtMgrGet(), nullptr);
    ASSERT_EQ(GlobalHeapAlloc(1), nullptr);
  }
}

TEST(Runtime, HandlersRunNewestFirstAndOnlyEightNeedNoMemory) {
  test::Faults faults;
  std::string log;
  const Initializer kTwoEntries[] = {CrtMgrInit, GlobalHeapCreate};
  RuntimeStartup(kTwoEntries);
  faults.FailFrom({Call::kHeapAlloc}, 1);
  // Counting starts at 3 because the start of the runtime has already used two of the eight
  // places, so six more fit without memory.
  for (const auto handler : {Note<'3'>, Note<'4'>, Note<'5'>, Note<'6'>, Note<'7'>, Note<'8'>}) {
    EXPECT_TRUE(AtShutdown(&log, handler));
  }
  EXPECT_FALSE(AtShutdown(&log, Note<'x'>));
  faults.Lift();
  EXPECT_TRUE(AtShutdown(&log, [](void* text) {
    Note<'9'>(text);
    AtShutdown(text, Note<'+'>);
  }));
  RuntimeShutdown();
  // '9' registers '+' while the shutdown is under way. Being the newest by then, '+' runs before
  // '8'. The refused 'x' never appears.
  EXPECT_EQ(log, "9+876543");
}

TEST(Runtime, FinalizingRunsOnlyTheEntriesOfItsHandle) {
  std::string log;
  // Each handle is the address of its own variable, which makes the two distinct and not null.
  const ModuleHandle other = &other;
  const ModuleHandle unused = &unused;
  {
    test::ScopedRuntime runtime;
    for (int i = 0; i < 5; ++i) ASSERT_EQ(__aeabi_atexit(&log, Note<'o'>, &other), 0);
    __cxa_finalize(&unused);
    // A null handle runs none of these entries here; it does not stand for all of them.
    __cxa_finalize(nullptr);
    EXPECT_EQ(log, "");
    __cxa_finalize(&other);
    ASSERT_EQ(__aeabi_atexit(&log, Note<'o'>, &other), 0);
    AtShutdown(&log, Note<'m'>);
    __cxa_finalize(&other);
  }
  // Five entries run at the first matching call and the sixth at the second, past the newer 'm',
  // which waits for the shutdown.
  EXPECT_EQ(log, "oooooom");
}

TEST(RuntimeDeathTest, AnInternalFaultStopsTheModule) {
  const auto assertion = [](const char* line) {
    return testing::HasSubstr(
        std::string("[OYL C/C++ Runtime Mgr] oyl/src/std/stdc++/oyl_crt_mgr:") + line +
        ": INTERNAL ASSERION FAILURE\n");
  };
  EXPECT_DEATH(RuntimeShutdown(), "");
  test::Faults faults;
  // The comma expression runs in the child process of the death test, so the fault is not left
  // armed in the parent.
  EXPECT_DEATH((faults.FailNth({Call::kCreateLwMutex}, 2), CrtMgrInit()), assertion("48"));

  test::ScopedRuntime runtime;
  EXPECT_DEATH(CrtMgrInit(), assertion("36"));
  EXPECT_DEATH((faults.FailNth({Call::kDeleteLwMutex}, 1), CrtMgrDeleteLocks()), assertion("65"));
  EXPECT_DEATH(CrtMgrLock(*CrtMgrGet(), 2), assertion("75"));
}

}  // namespace
}  // namespace orv::oyl
