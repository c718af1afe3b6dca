#include <filesystem>
#include <iterator>
#include <optional>
#include <vector>

#include "message_lib/identity/user_lookup.h"
#include "message_lib/library.h"
#include "message_lib/started_module.h"
#include "support/eventually.h"
#include "support/scripted_service.h"

namespace orv::test {
namespace {

using testing::Each;

// The results of the six message calls, each with valid arguments.
std::vector<int32_t> ValidCalls() {
  uint32_t number = 0;
  char byte = 0;
  OrvZqMessageEntry entries[50];
  return {orvZqMessageSyncMessage(),
          orvZqMessageGetEntryCount(&number, &number),
          orvZqMessageGetEntries(0, 50, entries, &number),
          orvZqMessageGetMessage("1", &byte, 1, &number),
          orvZqMessageGetAttachedData("1", &byte, 1, &number),
          orvZqMessageSetMessageFlag("1")};
}

// The results of message calls that each have one argument wrong.
std::vector<int32_t> InvalidCalls() {
  uint32_t number = 0;
  char byte = 0;
  OrvZqMessageEntry entry;
  std::vector<int32_t> results = {orvZqMessageGetEntryCount(nullptr, &number),
                                  orvZqMessageGetEntryCount(&number, nullptr),
                                  orvZqMessageGetEntries(-1, 1, &entry, &number),
                                  orvZqMessageGetEntries(0, 0, &entry, &number),
                                  orvZqMessageGetEntries(0, 51, &entry, &number),
                                  orvZqMessageGetEntries(0, 1, nullptr, &number),
                                  orvZqMessageGetEntries(0, 1, &entry, nullptr),
                                  orvZqMessageSetMessageFlag(nullptr),
                                  orvZqMessageSetMessageFlag("")};
  for (const auto read : {orvZqMessageGetMessage, orvZqMessageGetAttachedData}) {
    results.insert(results.end(), {read(nullptr, &byte, 1, &number), read("", &byte, 1, &number),
                                   read("1", nullptr, 1, &number), read("1", &byte, 0, &number),
                                   read("1", &byte, 1, nullptr)});
  }
  return results;
}

ptrdiff_t ThreadCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

TEST(StoppedModule, AnswersEveryCallAsNotInitialized) {
  const OrvZqMessageInitParam param = {ORV_ZQ_MESSAGE_VERSION, 1, 0, {}};
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(module_stop(), 0);
    EXPECT_THAT(ValidCalls(), Each(kNotInitialized));
    EXPECT_THAT((std::vector{orvZqMessageInit(1), orvZqMessageInitWithParam(&param),
                             orvZqMessageTerm(), orvZqMessageAbort()}),
                Each(kNotInitialized));
    EXPECT_EQ(module_start(), 0);
    EXPECT_EQ(module_start(), 0);
    EXPECT_EQ(module_stop(), 0);
  }
}

class LifeCycle : public StartedModule {
 protected:
  // A thread that has been joined may stay listed for a moment.
  bool ThreadsHaveEnded() const {
    return Eventually([&] { return ThreadCount() <= threads_at_start_; });
  }

  ScriptedService service_;
  const ptrdiff_t threads_at_start_ = ThreadCount();
};

TEST_F(LifeCycle, ACallIsRefusedForAnAbortThenForItsArgumentsThenForWantOfALibrary) {
  EXPECT_THAT(InvalidCalls(), Each(kInvalidArgument));
  EXPECT_THAT(ValidCalls(), Each(kNotInitialized));
  EXPECT_EQ(orvZqMessageTerm(), kNotInitialized);
  EXPECT_EQ(orvZqMessageAbort(), kNotInitialized);

  ASSERT_EQ(Init(), kOk);
  EXPECT_THAT(InvalidCalls(), Each(kInvalidArgument));
  EXPECT_EQ(orvZqMessageAbort(), kOk);
  EXPECT_THAT(InvalidCalls(), Each(kTerminated));
  EXPECT_THAT(ValidCalls(), Each(kTerminated));
  EXPECT_EQ(orvZqMessageTerm(), kTerminated);
  EXPECT_EQ(orvZqMessageAbort(), kNotInitialized);

  ASSERT_EQ(Init(), kOk);
  EXPECT_EQ(orvZqMessageTerm(), kOk);
  EXPECT_THAT(ValidCalls(), Each(kNotInitialized));
}

TEST_F(LifeCycle, ARefusedInitStartsNothing) {
  const OrvZqMessageInitParam too_new = {ORV_ZQ_MESSAGE_VERSION + 1, 1, 0, {}};
  const OrvZqMessageInitParam bad_mode = {ORV_ZQ_MESSAGE_VERSION, 3, 0, {}};
  const OrvZqMessageInitParam good = {ORV_ZQ_MESSAGE_VERSION, 2, 0, {}};
  faults_.Watch(Call::kCreateThread);
  EXPECT_THAT(
      (std::vector{orvZqMessageInit(0), orvZqMessageInit(3), orvZqMessageInitWithParam(nullptr),
                   orvZqMessageInitWithParam(&too_new), orvZqMessageInitWithParam(&bad_mode)}),
      Each(kInvalidArgument));
  ASSERT_EQ(orvZqMessageInitWithParam(&good), kOk);
  EXPECT_EQ(Init(), ORV_ZQ_MESSAGE_ERROR_ALREADY_INITIALIZED);
  // The pump, the library's thread, the worker and the mail client's thread, by their priorities.
  EXPECT_THAT(faults_.Seen(Call::kCreateThread),
              testing::ElementsAre(0x100000ED, 0x10000104, 0x100000FB, 0x100000FB));
}

TEST_F(LifeCycle, ASecondSetUpKeepsTheJobQueueItHas) {
  const OrvZqMessageInitParam param = {ORV_ZQ_MESSAGE_VERSION, 1, 0, {}};
  faults_.Watch(Call::kCreateThread);
  {
    message_lib::MavMessageLib library;
    ASSERT_EQ(library.MavMessageLibSetup(param), kOk);
    ASSERT_EQ(library.MavMessageLibSetup(param), kOk);
  }
  // The library's thread and one worker, by their priorities.
  EXPECT_THAT(faults_.Seen(Call::kCreateThread), testing::ElementsAre(0x10000104, 0x100000FB));
  EXPECT_TRUE(ThreadsHaveEnded());
}

TEST_F(LifeCycle, AnInitThatLacksAThreadOrMemoryFailsAndCanBeRepeated) {
  // The Init job's work is done before its last allocations, the two of the Quit that ends it (the
  // event's copy and its control block).
  constexpr int kQuitAllocations = 2;
  for (const Call call :
       {Call::kCreateThread, Call::kStartThread, Call::kCreateSemaphore, Call::kHeapAlloc}) {
    std::optional<int> first_success;
    for (int n = 1;; ++n) {
      SCOPED_TRACE(testing::Message() << "call " << static_cast<int>(call) << ", from " << n);
      faults_.FailFrom({call}, n);
      const int32_t result = Init();
      const bool fired = faults_.Fired();
      orvZqMessageTerm();
      faults_.Lift();
      ASSERT_EQ(HeapFreeBytes(), free_at_start_);
      ASSERT_TRUE(ThreadsHaveEnded());
      if (!fired) {
        EXPECT_EQ(result, kOk);
        EXPECT_GE(first_success.value_or(n), n - kQuitAllocations);
        break;
      }
      if (result == kOk && call == Call::kHeapAlloc) {
        first_success = first_success.value_or(n);
        continue;
      }
      ASSERT_FALSE(first_success);
      ASSERT_THAT(result, testing::AnyOf(kRequestFailed, kServiceError));
    }
  }
}

TEST_F(LifeCycle, AnInitThatCannotSetTheLibraryUpUndoesItself) {
  const struct {
    const char* lacking;
    Call call;
    int64_t argument;  // A thread's priority, or a block's size.
  } kCases[] = {
      {"the pump", Call::kCreateThread, 0x100000ED},
      {"the worker", Call::kCreateThread, 0x100000FB},
      {"the library", Call::kHeapAlloc, sizeof(message_lib::MavMessageLib)},
      {"the job queue", Call::kHeapAlloc, sizeof(oyl::OylJobQueue)},
      {"the user's address", Call::kHeapAlloc, sizeof(kUserAddress)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.lacking);
    faults_.OnCall(c.call, [refused = c.argument](int64_t argument) {
      return argument == refused ? platform::kErrNoMemory : 0;
    });
    EXPECT_EQ(Init(), kRequestFailed);
    faults_.Lift();
    EXPECT_EQ(HeapFreeBytes(), free_at_start_);
    EXPECT_TRUE(ThreadsHaveEnded());
    EXPECT_NE(platform::LookupState(), platform::kLookupInitialized);
    EXPECT_EQ(orvZqMessageTerm(), kNotInitialized);
  }
}

TEST_F(LifeCycle, TermStopsTheMailClientHoweverEarlyMemoryRunsOut) {
  for (int n = 1;; ++n) {
    ASSERT_EQ(Init(), kOk) << n;
    faults_.FailFrom({Call::kHeapAlloc}, n);
    const int32_t result = orvZqMessageTerm();
    const bool fired = faults_.Fired();
    faults_.Lift();
    ASSERT_THAT(result, testing::AnyOf(kOk, kRequestFailed)) << n;
    ASSERT_EQ(HeapFreeBytes(), free_at_start_) << n;
    ASSERT_TRUE(ThreadsHaveEnded()) << n;
    if (!fired) break;
  }
}

TEST_F(LifeCycle, TheLookupFacilityIsEndedOnlyByWhoeverStartedIt) {
  ASSERT_EQ(Init(), kOk);
  ASSERT_EQ(orvZqMessageTerm(), kOk);
  ASSERT_EQ(message_lib::ZqUtilInitWithParam(1, 0), 0);
  ASSERT_EQ(Init(), kOk);
  ASSERT_EQ(orvZqMessageTerm(), kOk);
  EXPECT_EQ(message_lib::ZqUtilTerm(), 0);
}

}  // namespace
}  // namespace orv::test
