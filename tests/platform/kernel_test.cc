#include "platform/kernel.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "platform/thread_manager.h"

namespace orv::platform {
namespace {

int32_t TryLockOnAnotherThread(LwMutexWork& mutex) {
  int32_t result = 0;
  std::thread([&] {
    result = TryLockLwMutex(mutex);
    if (result == 0) UnlockLwMutex(mutex);
  }).join();
  return result;
}

TEST(Kernel, ARecursiveMutexIsFreeOnlyAfterItsLastUnlock) {
  LwMutexWork mutex;
  EXPECT_EQ(LockLwMutex(mutex), kErrUnknownId);
  ASSERT_EQ(CreateLwMutex(mutex, "test", kAttrRecursive), 0);
  ASSERT_EQ(LockLwMutex(mutex), 0);
  ASSERT_EQ(LockLwMutex(mutex), 0);
  UnlockLwMutex(mutex);
  EXPECT_EQ(TryLockOnAnotherThread(mutex), kErrBusy);
  UnlockLwMutex(mutex);
  EXPECT_EQ(TryLockOnAnotherThread(mutex), 0);
  EXPECT_EQ(DeleteLwMutex(mutex), 0);
  EXPECT_EQ(DeleteLwMutex(mutex), kErrUnknownId);
}

TEST(Kernel, ASemaphoreKeepsItsMaximumAndItsIdDiesWithIt) {
  const int32_t id = CreateSemaphore("test", 0, 0, 1);
  ASSERT_GT(id, 0);
  EXPECT_EQ(SignalSemaphore(id), 0);
  EXPECT_EQ(SignalSemaphore(id), kErrSemaphoreOverflow);
  EXPECT_EQ(WaitSemaphore(id), 0);
  EXPECT_EQ(SignalSemaphore(id), 0);
  EXPECT_EQ(DeleteSemaphore(id), 0);

  const int32_t successor = CreateSemaphore("test", 0, 0, 1);
  EXPECT_EQ(SignalSemaphore(id), kErrUnknownId);
  EXPECT_EQ(DeleteSemaphore(successor), 0);
}

TEST(Kernel, ANamedMutexLivesUntilItIsDeletedAndClosed) {
  EXPECT_EQ(OpenNamedMutex("test"), kErrNotFound);
  const int32_t id = CreateNamedMutex("test", kAttrOpenable);
  EXPECT_EQ(CreateNamedMutex("test", kAttrOpenable), kErrExists);
  ASSERT_EQ(OpenNamedMutex("test"), id);

  EXPECT_EQ(DeleteNamedMutex(id), 0);
  EXPECT_EQ(OpenNamedMutex("test"), kErrNotFound);
  EXPECT_EQ(LockNamedMutex(id), 0);
  EXPECT_EQ(UnlockNamedMutex(id), 0);
  EXPECT_EQ(CloseNamedMutex(id), 0);
  EXPECT_EQ(LockNamedMutex(id), kErrUnknownId);
}

void PrintIntoBrokenPipe() {
  int ends[2];
  if (pipe(ends) != 0) _exit(1);
  close(ends[0]);
  dup2(ends[1], STDERR_FILENO);
  signal(SIGPIPE, SIG_DFL);
  DebugPrint("nobody reads this\n");
  _exit(0);
}

TEST(KernelDeathTest, TheDebugPrintDoesNotKillAHostWhoseReaderHasGone) {
  EXPECT_EXIT(PrintIntoBrokenPipe(), testing::ExitedWithCode(0), "");
}

TEST(ThreadManager, AThreadRunsOnceUnderItsIdAndTakesNoSignalOfTheHost) {
  struct Seen {
    int32_t id = 0;
    bool takes_sigterm = true;
  } seen;
  const ThreadEntry entry = [](void* argument) {
    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    *static_cast<Seen*>(argument) = {CurrentThreadId(), sigismember(&blocked, SIGTERM) == 0};
  };
  const int32_t id = CreateThread("test", entry, 0, 16384);
  EXPECT_EQ(WaitThreadEnd(id), kErrWrongThreadState);
  ASSERT_EQ(StartThread(id, &seen), 0);
  EXPECT_EQ(StartThread(id, &seen), kErrWrongThreadState);
  EXPECT_EQ(WaitThreadEnd(id), 0);
  EXPECT_EQ(WaitThreadEnd(id), 0);
  EXPECT_EQ(seen.id, id);
  EXPECT_FALSE(seen.takes_sigterm);
  EXPECT_EQ(DeleteThread(id), 0);
  EXPECT_EQ(DeleteThread(id), kErrUnknownId);
}

}  // namespace
}  // namespace orv::platform
