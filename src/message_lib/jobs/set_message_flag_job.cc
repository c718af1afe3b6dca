#include "message_lib/jobs/set_message_flag_job.h"

#include <utility>

namespace orv::message_lib {
namespace {

using enum State;

constexpr State kStates[] = {kIdle,        kStartSession,  kSelectFolder, kMailSetFlag,
                             kStopSession, kCancelRequest, kEnd};
constexpr Transition kTransitions[] = {
    {kSelectFolder, Event::kReplyOk, kMailSetFlag},
    {kMailSetFlag, Event::kReplyOk, kStopSession},
};

constinit oyl::StaticObject<StateMachine> machine;

}  // namespace

void MavMessageJobSetMessageFlag::InitStates() {
  CreateSessionMachine(machine, "MavMessageJobSetMessageFlagSm", kStates, kTransitions);
}

MavMessageJobSetMessageFlag::MavMessageJobSetMessageFlag(oyl::OylString message_id,
                                                         uint32_t flag_bits)
    : SessionJob(JobId::kSetMessageFlag, "MavMessageJob_SetMessageFlag", *machine),
      messageId_(std::move(message_id)),
      flagBits_(flag_bits) {}

void MavMessageJobSetMessageFlag::TakeOwnStep(State /*state*/) {
  MailSetFlag(messageId_.c_str(), flagBits_);
}

}  // namespace orv::message_lib
