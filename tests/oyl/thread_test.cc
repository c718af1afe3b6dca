/*
 * Tests threads, condition waits, the mapping of kernel errors and the queue of posted calls. A
 * small thread class returns a result computed from its argument and counts its joins, so the
 * tests can follow it from start to stop. Kernel calls are made to fail, or are watched as they
 * happen, to check the state that a thread object shows at that moment.
 */
#include "oyl/threads/thread.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>

#include "oyl/threads/call_queue.h"
#include "oyl/threads/mutex.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"

namespace orv::oyl {
namespace {

using test::Call;

// Answers its argument plus one: at once for 0, otherwise when it is stopped.
class CountingThread : public OylThread {
 public:
  CountingThread() : OylThread("test", 0, 16384) {}

  // Counts the calls, which shows that Stop joins through the virtual method and so reaches an
  // override.
  int32_t Join() override {
    ++joins;
    return OylThread::Join();
  }

  int joins = 0;

 private:
  int32_t Main(uint32_t argument) override {
    while (argument != 0 && !IsStopRequested()) Sleep(1);
    return static_cast<int32_t>(argument) + 1;
  }
};

class Threads : public testing::Test {
 protected:
  test::Faults faults_;
  test::ScopedRuntime runtime_;
};

TEST_F(Threads, AThreadRunsOnceAndStopsThroughItsOwnJoin) {
  CountingThread thread;
  ASSERT_TRUE(thread.Start(41).ok());
  EXPECT_TRUE(thread.IsRunning());
  // A start while the thread runs, and the two starts after its end below, are each refused with a
  // code of their own.
  EXPECT_EQ(thread.Start(1).Get(), ErrorCode(0x80AF0020));
  EXPECT_TRUE(thread.Stop().ok());
  EXPECT_EQ(thread.joins, 1);
  EXPECT_EQ(thread.Result(), 42);
  EXPECT_EQ(thread.Thread::Start(), ErrorCode(0x80AF0702));
  EXPECT_EQ(thread.Start(1).Get(), ErrorCode(0x80AF0040));
}

TEST_F(Threads, AThreadThatEndsAtOnceIsNotRunning) {
  // Repeated because the order in which the new thread ends and its starter returns varies from
  // run to run.
  for (int round = 0; round < 200; ++round) {
    CountingThread thread;
    bool running_at_start = false;
    // Looks at the flag during the kernel call. It has to be set before that: set afterwards, it
    // could follow the end of a short thread and stay up for good.
    faults_.OnCall(Call::kStartThread, [&](int64_t) {
      running_at_start = thread.IsRunning();
      return 0;
    });
    ASSERT_TRUE(thread.Start(0).ok());
    thread.Join();
    ASSERT_TRUE(running_at_start);
    ASSERT_FALSE(thread.IsRunning());
  }
}

TEST_F(Threads, AKernelFailureIsReturnedAndLeavesNoFlag) {
  faults_.FailNth({Call::kCreateThread}, 1, platform::kErrNoMemory);
  CountingThread never_created;
  EXPECT_EQ(never_created.Thread::Start(), platform::kErrNoMemory);
  EXPECT_FALSE(never_created.IsRunning());

  faults_.FailNth({Call::kStartThread}, 1, platform::kErrBusy);
  CountingThread refused_once;
  EXPECT_EQ(refused_once.Thread::Start(), platform::kErrBusy);
  // The flag went up before the refused start, so it has to be taken back. The object can then be
  // started again.
  EXPECT_FALSE(refused_once.IsRunning());
  EXPECT_EQ(refused_once.Thread::Start(), 0);
  refused_once.Join();
}

TEST_F(Threads, AWaitTimesOutOnlyWithAPositiveTimeOut) {
  Mutex mutex("test");
  Cond cond("test", mutex);
  ScopedLock lock(mutex);
  // True means that the time ran out.
  EXPECT_TRUE(cond.Wait(1));
  // Zero and negative values wait without a limit, so these waits end only through the notifier.
  for (const int32_t timeout_ms : {0, -5}) {
    std::jthread notifier([&] {
      // The test holds the mutex until Wait releases it, so Notify cannot come before the wait has
      // begun.
      ScopedLock waiter_is_waiting(mutex);
      cond.Notify();
    });
    EXPECT_FALSE(cond.Wait(timeout_ms));
  }
}

TEST(KernelErrors, OnlyTheKnownCodesAreMapped) {
  // Pairs of a kernel code and the expected result. Two different codes share 0x80AF5002, and the
  // last two pairs, being unknown, come back unchanged.
  const uint32_t cases[][2] = {{0x80010002, 0x80AF5022}, {0x8001000E, 0x80AF5002},
                               {0x80020005, 0x80AF5002}, {0x8002710B, 0x80AF5003},
                               {0x80010003, 0x80010003}, {0x80020003, 0x80020003}};
  for (const auto& [kernel, mapped] : cases) {
    EXPECT_EQ(MapKernelError(ErrorCode(kernel)), ErrorCode(mapped));
  }
}

struct CallLog {
  // Kept beside the text because a posted call receives a single pointer and may need both.
  CallQueue queue{"test"};
  std::string text;
};

template <char kLetter>
void Note(void* log) {
  static_cast<CallLog*>(log)->text += kLetter;
}

TEST_F(Threads, QueuedCallsRunInOrderAndMayPostMore) {
  CallLog log;
  const auto post_c = [](void* argument) {
    EXPECT_TRUE(static_cast<CallLog*>(argument)->queue.Post("c", Note<'c'>, argument));
  };
  ASSERT_TRUE(log.queue.Post("a", Note<'a'>, &log));
  ASSERT_TRUE(log.queue.Post("post c", post_c, &log));
  // Posted before RunAll, so 'b' is ahead of the 'c' that is posted during it. The same RunAll
  // still reaches 'c'. A null name is accepted.
  ASSERT_TRUE(log.queue.Post(nullptr, Note<'b'>, &log));
  EXPECT_EQ(log.queue.Count(), 3);
  log.queue.RunAll();
  EXPECT_EQ(log.text, "abc");
  EXPECT_EQ(log.queue.Count(), 0);
}

TEST_F(Threads, ACallQueueReportsALackOfMemoryAndFreesWhatItNeverRan) {
  const size_t free_before = test::HeapFreeBytes();
  CallLog log;
  {
    CallQueue queue("test");
    // Fails the first and then the second allocation of a Post, so one that got half its memory
    // must return it.
    for (const int allocation : {1, 2}) {
      faults_.FailNth({Call::kHeapAlloc}, allocation);
      EXPECT_FALSE(queue.Post("lost", Note<'x'>, &log));
    }
    EXPECT_TRUE(queue.Post("kept", Note<'x'>, &log));
    EXPECT_EQ(queue.Count(), 1);
  }
  // The destructor of the queue drops the waiting call without running it, and its memory is back.
  EXPECT_EQ(log.text, "");
  EXPECT_EQ(test::HeapFreeBytes(), free_before);
}

}  // namespace
}  // namespace orv::oyl
