// Many threads and many calls, on the real service.

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "message_lib/checked_calls.h"
#include "message_lib/started_module.h"
#include "support/eventually.h"
#include "support/service_process.h"

namespace orv::test {
namespace {

constexpr int kThreads = 8;
constexpr int kMessageCalls = 6;

// Each thread has a message of its own.
class Endurance : public StartedModule {
 protected:
  void SetUp() override {
    faults_.ShortenDelays(200);
    ASSERT_EQ(InitListingAll(), kOk);
    // They share a date or not, as the clock falls, so their order is learnt from a listing.
    for (int number = 0; number < kThreads; ++number) KnownMessage(number).PutOnServer();
    ASSERT_EQ(orvZqMessageSyncMessage(), kOk);
    OrvZqMessageEntry entries[kThreads];
    uint32_t listed = 0;
    ASSERT_EQ(orvZqMessageGetEntries(0, kThreads, entries, &listed), kOk);
    ASSERT_EQ(listed, kThreads);
    for (const OrvZqMessageEntry& entry : entries)
      messages_.emplace_back(std::stoi(entry.messageId));
  }

  // Takes the six message calls in turn.
  int32_t CallFor(int thread, int step) const {
    const KnownMessage& message = messages_[thread];
    switch ((thread + step) % kMessageCalls) {
      case 0:
        return orvZqMessageSyncMessage();
      case 1:
        return CountTotal(kThreads);
      case 2:
        return ListOne(thread, message);
      case 3:
        return message.ReadText();
      case 4:
        return message.ReadData();
      default:
        return orvZqMessageSetMessageFlag(message.id());
    }
  }

  // Runs `work(thread)` on every thread. They are joined when the result goes.
  template <typename Work>
  static std::vector<std::jthread> OnEveryThread(Work work) {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) threads.emplace_back(work, thread);
    return threads;
  }

  const ServiceProcess service_{Device().Path("service.log")};
  std::vector<KnownMessage> messages_;
};

TEST_F(Endurance, EightThreadsEachGetTheirOwnAnswers) {
  OnEveryThread([this](int thread) {
    for (int step = 0; step < 10 * kMessageCalls; ++step) {
      EXPECT_EQ(CallFor(thread, step), kOk);
      if (step % 7 == thread) {
        EXPECT_EQ(KnownMessage(kThreads).ReadText(), kServiceError);
      }
    }
  });
}

TEST_F(Endurance, AnAbortAtAnyMomentEndsEachCallWholeOrAsTerminated) {
  std::mt19937 random(1);
  for (int round = 0; round < 150 && !HasFailure(); ++round) {
    std::atomic<unsigned> calls_done = 0;
    {
      const auto callers = OnEveryThread([&](int thread) {
        int32_t result = kOk;
        for (int step = round; result == kOk; ++step, ++calls_done) result = CallFor(thread, step);
        EXPECT_EQ(result, kTerminated);
      });
      const unsigned calls_before = random() % kMessageCalls;
      EXPECT_TRUE(Eventually([&] { return calls_done >= calls_before; }));
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
      EXPECT_EQ(orvZqMessageAbort(), kOk);
    }
    ASSERT_EQ(HeapFreeBytes(), free_at_start_);
    ASSERT_EQ(InitListingAll(), kOk);
  }
}

TEST_F(Endurance, TheHeapStaysLevelOverTenThousandCalls) {
  constexpr int kStepsPerRound = 42 * kMessageCalls;
  size_t free_after_first_round = 0;
  for (int calls = 0; calls < 10'000; calls += kStepsPerRound) {
    for (int step = 0; step < kStepsPerRound; ++step) ASSERT_EQ(CallFor(0, step), kOk);
    // A job, or the sender of a report, may outlive its call for a moment.
    if (calls == 0) free_after_first_round = HeapFreeBytes();
    ASSERT_TRUE(Eventually([&] { return HeapFreeBytes() >= free_after_first_round; })) << calls;
  }
}

}  // namespace
}  // namespace orv::test
