#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "message_lib/jobs/request_map.h"
#include "message_lib/jobs/set_message_flag_job.h"
#include "message_lib/states/state_machine.h"
#include "support/scoped_runtime.h"

namespace orv::message_lib {
namespace {

using mail_client::CallId;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(StateMachine, SetsTheOutcomeBeforeItEntersTheTargetAndIgnoresOtherEvents) {
  constexpr State kStates[] = {State::kIdle, State::kGetText, State::kEnd};
  constexpr Transition kTransitions[] = {
      {State::kIdle, Event::kStart, State::kGetText},
      {State::kGetText, Event::kReplyNg, State::kEnd, JobOutcome::kReplyError},
  };
  const StateMachine machine("Sm", kStates, kTransitions);
  struct : StateActions {
    void Enter(State) override {
      log.push_back(std::string(context->eventName()) + " enters " +
                    context->current().name.c_str() + " " + std::to_string(context->current().id));
    }
    void SetResult(JobOutcome outcome) override {
      log.push_back(std::to_string(static_cast<int>(outcome)));
    }
    StateMachineContext* context = nullptr;
    std::vector<std::string> log;
  } actions;
  StateMachineContext context(machine, actions);
  actions.context = &context;

  EXPECT_FALSE(context.Dispatch(Event::kReplyNg));
  EXPECT_TRUE(context.Dispatch(Event::kStart));
  EXPECT_EQ(context.previous(), nullptr);
  EXPECT_TRUE(context.Dispatch(Event::kReplyNg));
  EXPECT_FALSE(context.Dispatch(Event::kStart));
  EXPECT_THAT(actions.log,
              ElementsAre("Start enters Sm::GetText 1", "-2", "Reply_Ng enters Sm::End 2"));
  EXPECT_EQ(context.previous()->name.view(), "Sm::GetText");
  EXPECT_EQ(context.eventName(), nullptr);
}

TEST(RequestMap, AReplyThatOvertakesItsRecordStillFindsIt) {
  test::ScopedRuntime runtime;
  RequestMap requests;
  for (mail_client::RequestId id = 1; id <= 100; ++id) {
    std::atomic<bool> replying = false;
    std::future<std::optional<CallId>> found;
    ASSERT_TRUE(requests.AddRequest(CallId::kSelectFolder, [&] {
      found = std::async(std::launch::async, [&] {
        replying = true;
        return requests.FindRequest(id);
      });
      while (!replying) std::this_thread::yield();
      return id;
    }));
    ASSERT_EQ(found.get(), CallId::kSelectFolder);
  }
}

// Runs a job on the test's own thread, with no mail client.
class LoneJob : public testing::Test, private oyl::EventListener {
 protected:
  JobReport RunAndReport() {
    EXPECT_TRUE(job_.AddListener(this));
    job_.OnFinished(job_.Run());
    return report_;
  }

  void OnEvent(const oyl::EventBase& event) override {
    heard_.push_back(static_cast<const JobEvent&>(event).GetCode());
    if (const auto* finished = dynamic_cast<const JobFinishedEvent*>(&event)) {
      report_ = finished->Payload();
    }
  }

  test::ScopedRuntime runtime_{mail_client::InitMailClient,
                               MavMessageJobSetMessageFlag::InitStates};
  MavMessageJobSetMessageFlag job_{oyl::OylString(), 0x80};
  std::vector<MavMessageJobEvent> heard_;
  JobReport report_ = {};
};

TEST_F(LoneJob, ARequestWithoutAClientCountsAsNotIssued) {
  EXPECT_THAT(RunAndReport(), FieldsAre(JobId::kSetMessageFlag, JobOutcome::kRequestFailed,
                                        CallId::kStartSession, 0));
  EXPECT_THAT(heard_,
              ElementsAre(MavMessageJobEvent::kJobStarted, MavMessageJobEvent::kJobFinished));
}

TEST_F(LoneJob, ACancelBeforeItsQueueExistsIsNotLost) {
  job_.OnCancelRequest();
  EXPECT_EQ(RunAndReport().outcome, JobOutcome::kCancelRequested);
}

}  // namespace
}  // namespace orv::message_lib
