#include "message_lib/jobs/get_entry_count_job.h"

#include "mail_client/mail_api.h"

namespace orv::message_lib {
namespace {

using enum State;

constexpr State kStates[] = {
    kIdle, kStartSession, kSelectFolder, kStopSession, kGetMessagesInfoCount, kCancelRequest, kEnd};
constexpr Transition kTransitions[] = {
    {kSelectFolder, Event::kReplyOk, kGetMessagesInfoCount},
    {kGetMessagesInfoCount, Event::kReplyOk, kStopSession},
};

constinit oyl::StaticObject<StateMachine> machine;

}  // namespace

void MavMessageJobGetEntryCount::InitStates() {
  CreateSessionMachine(machine, "MavMessageJobGetEntryCountSm", kStates, kTransitions);
}

MavMessageJobGetEntryCount::MavMessageJobGetEntryCount(const MailParamTable& table,
                                                       uint32_t option_flags, uint32_t* total,
                                                       uint32_t* unseen)
    : SessionJob(JobId::kGetEntryCount, "MavMessageJob_GetEntryCount", *machine),
      paramTable_(table),
      optionFlags_(option_flags),
      totalOut_(total),
      unseenOut_(unseen) {}

void MavMessageJobGetEntryCount::TakeOwnStep(State /*state*/) {
  MailParamTable table = WithExpiryConditions(paramTable_, optionFlags_);
  if (!Count(table, totalOut_)) return;
  table.AddCondition(mail_client::Connector::kNewGroup, mail_client::FilterField::kSeen,
                     mail_client::Comparison::kEqual, "0");
  if (Count(table, unseenOut_)) Post(MavMessageJobEvent::kReplyOk);
}

bool MavMessageJobGetEntryCount::Count(const MailParamTable& table, uint32_t* out) {
  const int32_t count = mail_client::MailApiGetMessageCount(
      sessionHandle(), table.conditions.data(), table.conditionCount);
  if (!Succeeded(CallId::kGetMessageCount, count)) return false;
  *out = static_cast<uint32_t>(count);
  return true;
}

}  // namespace orv::message_lib
