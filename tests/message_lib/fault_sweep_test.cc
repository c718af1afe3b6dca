// Every export against every fault that it can meet, one fault at a time, on the real service.

#include <gmock/gmock.h>
#include <pthread.h>

#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "mail_client/wire/commands.h"
#include "message_lib/checked_calls.h"
#include "message_lib/started_module.h"
#include "support/service_process.h"

namespace orv::test {
namespace {

using mail_client::wire::Command;
using testing::AnyOf;

bool Is(int64_t number, Command command) { return number == static_cast<int64_t>(command); }

// What must have been done before a call.
enum class Needs { kNothing, kInit, kSync, kSyncOfLargeMessage };

struct Export {
  const char* name;
  Needs needs;
  int32_t (*call)(const KnownMessage& message);
  // The flags with which the message is listed for good once the call has succeeded.
  std::optional<uint16_t> leaves = std::nullopt;
};

using Known = const KnownMessage&;

constexpr Export kSync = {"Sync", Needs::kInit, [](Known) { return orvZqMessageSyncMessage(); }, 0};
constexpr Export kRead = {"Read", Needs::kSync, [](Known message) { return message.ReadText(); },
                          ORV_ZQ_MESSAGE_FLAG_SEEN};
constexpr Export kFlag = {"Flag", Needs::kSync,
                          [](Known message) { return orvZqMessageSetMessageFlag(message.id()); },
                          ORV_ZQ_MESSAGE_FLAG_USED};
constexpr Export kExports[] = {
    {"Init", Needs::kNothing, [](Known) { return orvZqMessageInit(ORV_ZQ_MESSAGE_MODE_KIND_7); }},
    {"InitWithParam", Needs::kNothing, [](Known) { return InitListingAll(); }},
    {"Term", Needs::kInit, [](Known) { return orvZqMessageTerm(); }},
    {"Abort", Needs::kInit, [](Known) { return orvZqMessageAbort(); }},
    kSync,
    {"Count", Needs::kSync, [](Known) { return CountTotal(1, 1); }},
    {"List", Needs::kSync, [](Known message) { return ListOne(0, message); }},
    kRead,
    {"ReadLarge", Needs::kSyncOfLargeMessage, kRead.call, kRead.leaves},
    {"Attached", Needs::kSync, [](Known message) { return message.ReadData(); }},
    {"AttachedLarge", Needs::kSyncOfLargeMessage, [](Known message) { return message.ReadData(); }},
    kFlag,
};

// The inbox holds one message. It is replaced whenever a call may have changed it, so that each
// round takes the same path.
class Sweep : public StartedModule {
 protected:
  // Its Init is also the proof that the round before has left the module usable.
  void Prepare(const Export& subject) {
    const bool replace = std::exchange(message_is_spent_, false);
    if (replace) {
      if (message_) message_->TakeOffServer();
      message_.emplace(++messages_, subject.needs == Needs::kSyncOfLargeMessage);
      message_->PutOnServer();
    }
    if (subject.needs == Needs::kNothing) return;
    ASSERT_EQ(InitListingAll(), kOk);
    if (subject.needs != Needs::kInit && replace) {
      ASSERT_EQ(orvZqMessageSyncMessage(), kOk);
    }
  }

  // Makes the call and lifts the faults. Answers whether one of them was met, and the result.
  std::pair<bool, int32_t> Attempt(const Export& subject) {
    faults_.Watch(Call::kIpcInvoke);
    const int32_t result = subject.call(*message_);
    for (const int64_t command : faults_.Seen(Call::kIpcInvoke)) {
      if (Is(command, Command::kSetFlags) || Is(command, Command::kCommit)) {
        message_is_spent_ = true;
      }
    }
    const bool fired = faults_.Fired();
    faults_.Lift();
    return {fired, result};
  }

  // There is no library left after a Term, an Abort, or an Init that undid itself.
  void Terminate() {
    ASSERT_THAT(orvZqMessageTerm(), AnyOf(kOk, kNotInitialized, kTerminated));
    ASSERT_EQ(HeapFreeBytes(), free_at_start_);
  }

  void ExpectAcknowledgedToLast(const Export& subject, int32_t result) {
    if (!subject.leaves || result != kOk) return;
    uint16_t flags = 0;
    ASSERT_EQ(InitListingAll(), kOk);
    ASSERT_EQ(ListOne(0, *message_, &flags), kOk);
    ASSERT_EQ(flags, *subject.leaves);
    Terminate();
  }

  std::optional<ServiceProcess> service_{std::in_place, Device().Path("service.log")};
  std::optional<KnownMessage> message_;
  bool message_is_spent_ = true;
  int messages_ = 0;
};

struct Fault {
  const char* name;
  bool in_heap;
  bool lasting;
};

constexpr Fault kFaults[] = {{"OneAllocation", true, false},
                             {"AllLaterAllocations", true, true},
                             {"OnePlatformCall", false, false},
                             {"AllLaterPlatformCalls", false, true}};

// Files, inter-process calls and the other services. Lightweight mutexes are left out: creating one
// takes no resource here, and the framework counts on that.
std::set<Call> PlatformCalls() {
  std::set<Call> calls;
  for (int call = 0; call <= static_cast<int>(Call::kUserLookup); ++call) calls.insert(Call{call});
  for (const Call call :
       {Call::kHeapAlloc, Call::kCreateLwMutex, Call::kDeleteLwMutex, Call::kDelay}) {
    calls.erase(call);
  }
  return calls;
}

class FaultSweep : public Sweep, public testing::WithParamInterface<std::tuple<Export, Fault>> {};

TEST_P(FaultSweep, FailsCleanlyOrIsRight) {
  const auto& [subject, fault] = GetParam();
  const std::set<Call> calls = fault.in_heap ? std::set{Call::kHeapAlloc} : PlatformCalls();
  const auto fail = fault.lasting ? &Faults::FailFrom : &Faults::FailNth;
  int n = 0;
  for (bool fired = true; fired && !HasFailure();) {
    SCOPED_TRACE("fault " + std::to_string(++n));
    Prepare(subject);
    (faults_.*fail)(calls, n, platform::kErrIo);
    int32_t result = kOk;
    std::tie(fired, result) = Attempt(subject);
    if (result != kOk) {
      EXPECT_TRUE(fired);
      EXPECT_THAT(result, AnyOf(kRequestFailed, kServiceError));
    }
    Terminate();
    ExpectAcknowledgedToLast(subject, result);
  }
  EXPECT_GT(n, 1);
}

INSTANTIATE_TEST_SUITE_P(Exports, FaultSweep,
                         testing::Combine(testing::ValuesIn(kExports), testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                           return std::string(std::get<Export>(info.param).name) + "_" +
                                  std::get<Fault>(info.param).name;
                         });

class ServiceDeath : public Sweep {
 protected:
  // Kills the service at the `n`th request of a call: before it is sent, or at `Call::kIpcWait`
  // while the service works on it. Access-time reports, which no call waits for, do not count.
  void KillAt(Call moment, int n) {
    static thread_local bool is_report = false;
    countdown_ = n;
    const auto kill_if_due = [this] {
      if (!is_report && --countdown_ == 0) service_->Kill();
      return 0;
    };
    faults_.OnCall(Call::kIpcWait,
                   [=](int64_t) { return moment == Call::kIpcWait ? kill_if_due() : 0; });
    faults_.OnCall(Call::kIpcInvoke, [=](int64_t command) {
      is_report = Is(command, Command::kAccessTimeReport);
      return moment == Call::kIpcInvoke ? kill_if_due() : 0;
    });
  }

  // Answers whether the call got as far as its `n`th request.
  bool RunRound(const Export& subject, Call moment, int n) {
    SCOPED_TRACE(subject.name + (" at request " + std::to_string(n)));
    Prepare(subject);
    KillAt(moment, n);
    const int32_t result = Attempt(subject).second;
    const bool killed = countdown_ <= 0;
    // A service may still answer the last request that it was sent.
    if (!killed || moment == Call::kIpcInvoke || result != kOk) {
      EXPECT_EQ(result, killed ? kServiceError : kOk);
    }
    if (!killed) service_->Kill();
    Terminate();
    service_.emplace();
    ExpectAcknowledgedToLast(subject, result);

    EXPECT_EQ(InitListingAll(), kOk);
    EXPECT_EQ(orvZqMessageSyncMessage(), kOk);
    EXPECT_EQ(CountTotal(1), kOk);
    EXPECT_EQ(message_->ReadData(), kOk);
    Terminate();
    message_is_spent_ = true;
    return killed;
  }

  std::atomic<int> countdown_ = 0;
};

TEST_F(ServiceDeath, AtAnyRequestIsAnErrorAndLosesNothingThatWasAcknowledged) {
  for (const Export& subject : {kSync, kRead, kFlag}) {
    for (const Call moment : {Call::kIpcInvoke, Call::kIpcWait}) {
      int n = 1;
      while (RunRound(subject, moment, n) && !HasFailure()) ++n;
      ASSERT_GT(n, 3);
    }
  }
}

// The job queue's one worker, known by what the system keeps of its name.
bool OnTheWorker() {
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name[0] != 0 && std::string_view("MessageLibJobQueue").starts_with(name);
}

class LostQuit : public Sweep {
 protected:
  // Once the service has been asked to close the session, the worker waits for that answer and
  // then ends the job: its next allocation is for the Quit.
  void FailTheQuit() {
    faults_.OnCall(Call::kIpcInvoke, [this](int64_t command) {
      if (Is(command, Command::kCloseSession)) closing_ = true;
      return 0;
    });
    faults_.OnCall(Call::kHeapAlloc, [this](int64_t) {
      if (!closing_ || !OnTheWorker() || failed_.exchange(true)) return 0;
      return platform::kErrNoMemory;
    });
  }

  std::atomic<bool> closing_ = false;
  std::atomic<bool> failed_ = false;
};

TEST_F(LostQuit, LeavesACallWhoseWorkWasDoneAsItWouldHaveEnded) {
  for (const Export& subject : {kRead, kFlag}) {
    SCOPED_TRACE(subject.name);
    closing_ = false;
    failed_ = false;
    Prepare(subject);
    FailTheQuit();
    const int32_t result = Attempt(subject).second;
    EXPECT_TRUE(failed_);
    EXPECT_EQ(result, kOk);
    Terminate();
    ExpectAcknowledgedToLast(subject, result);
  }
}

}  // namespace
}  // namespace orv::test
