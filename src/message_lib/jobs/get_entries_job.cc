#include "message_lib/jobs/get_entries_job.h"

#include <algorithm>
#include <utility>

#include "mail_client/mail_api.h"
#include "message_lib/records/record_conversion.h"

namespace orv::message_lib {
namespace {

using enum State;

constexpr State kStates[] = {
    kIdle, kStartSession, kCancelRequest, kStopSession, kSelectFolder, kGetMessagesInfo, kEnd};
constexpr Transition kTransitions[] = {
    {kSelectFolder, Event::kReplyOk, kGetMessagesInfo},
    {kGetMessagesInfo, Event::kReplyOk, kStopSession},
};

constinit oyl::StaticObject<StateMachine> machine;

}  // namespace

void MavMessageJobGetEntries::InitStates() {
  CreateSessionMachine(machine, "MavMessageJobGetEntriesSm", kStates, kTransitions);
}

MavMessageJobGetEntries::MavMessageJobGetEntries(int32_t offset, const MailParamTable& table,
                                                 uint32_t option_flags,
                                                 std::span<OrvZqMessageEntry> entries,
                                                 uint32_t* count)
    : SessionJob(JobId::kGetEntries, "MavMessageJob_GetEntries", *machine),
      offset_(offset),
      paramTable_(table),
      optionFlags_(option_flags),
      entries_(entries),
      countOut_(count) {}

void MavMessageJobGetEntries::TakeOwnStep(State /*state*/) {
  const MailParamTable table = WithExpiryConditions(paramTable_, optionFlags_);
  Request(CallId::kGetMessagesInfo, [&] {
    return mail_client::MailApiGetMessagesInfo(
        sessionHandle(), static_cast<int32_t>(entries_.size()), offset_, table.sortKeys.data(),
        table.sortKeyCount, table.conditions.data(), table.conditionCount);
  });
}

bool MavMessageJobGetEntries::OnRow(uint32_t index, const MessageRecord& record) {
  MessageEntry entry;
  return entry.Assign(index, record) && received_.items.PushBack(std::move(entry));
}

void MavMessageJobGetEntries::WriteOutputs() {
  const size_t count = std::min(received_.items.size(), entries_.size());
  for (size_t i = 0; i < count; ++i) entries_[i] = MakeEntryRow(received_.items[i].record);
  *countOut_ = static_cast<uint32_t>(count);
}

}  // namespace orv::message_lib
