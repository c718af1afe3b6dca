#include "message_lib/jobs/term_job.h"

#include "mail_client/mail_api.h"
#include "oyl/runtime/static_object.h"

namespace orv::message_lib {
namespace {

using enum State;

constexpr State kStates[] = {kIdle, kTerminate, kEnd};
constexpr Transition kTransitions[] = {
    {kIdle, Event::kStart, kTerminate},
    {kTerminate, Event::kEnd, kEnd, JobOutcome::kSuccess},
};

constinit oyl::StaticObject<StateMachine> machine;

}  // namespace

void MavMessageJobTerm::InitStates() {
  machine.Create("MavMessageJobTermSm", kStates, kTransitions);
}

MavMessageJobTerm::MavMessageJobTerm()
    : MavMailerJobInterface(JobId::kTerm, "MavMessageJob_Term", *machine) {}

void MavMessageJobTerm::TakeStep(State /*state*/) {
  mail_client::MailApiClientStop();
  Post(MavMessageJobEvent::kEnd);
}

}  // namespace orv::message_lib
