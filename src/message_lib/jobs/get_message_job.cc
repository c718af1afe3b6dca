#include "message_lib/jobs/get_message_job.h"

#include <utility>

#include "mail_client/mail_api.h"

namespace orv::message_lib {
namespace {

using enum State;
using mail_client::wire::kFlagSeen;

constexpr State kStates[] = {
    kIdle,    kStartSession, kSelectFolder,  kGetMessage,      kStopSession,
    kGetText, kMailSetFlag,  kCancelRequest, kGetAttachedData, kEnd};
constexpr Transition kTransitions[] = {
    {kSelectFolder, Event::kReplyOk, kGetMessage},
    {kGetMessage, Event::kGetText, kGetText},
    {kGetMessage, Event::kGetAttachedData, kGetAttachedData},
    {kGetText, Event::kSetFlag, kMailSetFlag},
    {kGetText, Event::kKeepFlag, kStopSession},
    {kMailSetFlag, Event::kReplyOk, kStopSession},
    {kGetAttachedData, Event::kReplyOk, kStopSession},
};

constinit oyl::StaticObject<StateMachine> machine;

}  // namespace

void MavMessageJobGetMessage::InitStates() {
  CreateSessionMachine(machine, "MavMessageJobGetMessageSm", kStates, kTransitions);
}

MavMessageJobGetMessage::MavMessageJobGetMessage(JobId job_id, oyl::OylString message_id,
                                                 std::span<char> buffer, uint32_t* size)
    : SessionJob(job_id, "MavMessageJob_GetMessage", *machine),
      messageId_(std::move(message_id)),
      buffer_(buffer),
      sizeOut_(size) {}

void MavMessageJobGetMessage::TakeOwnStep(State state) {
  if (state == kGetMessage) {
    Request(CallId::kGetMessage,
            [this] { return mail_client::MailApiGetMessage(sessionHandle(), messageId_.c_str()); });
  } else if (state == kGetText) {
    GetText();
  } else if (state == kGetAttachedData) {
    GetAttachedData();
  } else {
    MailSetFlag(messageId_.c_str(), kFlagSeen);
  }
}

void MavMessageJobGetMessage::OnReply(CallId kind, const MailerMessage& message) {
  if (kind == CallId::kGetMessage) {
    messageHandle_ = message.value;
    Dispatch(GetJobId() == JobId::kGetAttachedData ? Event::kGetAttachedData : Event::kGetText);
  } else {
    SessionJob::OnReply(kind, message);
  }
}

void MavMessageJobGetMessage::GetText() {
  mail_client::MailMessageInfo info = {};
  if (!SucceededWithZero(
          CallId::kGetMessageInfo,
          mail_client::MailApiGetMessageInfo(sessionHandle(), messageId_.c_str(), &info))) {
    return;
  }
  const char* text = nullptr;
  const int32_t result = mail_client::MailApiGetText(messageHandle_, &text);
  if (result == mail_client::kErrNoTextPart) {
    SetStatus(CallId::kGetText, result);
  } else if (SucceededWithZero(CallId::kGetText, result)) {
    Deliver(oyl::ViewOf(text));
  } else {
    return;
  }
  const bool seen = (info.flags & kFlagSeen) != 0;
  Post(seen ? MavMessageJobEvent::kKeepFlag : MavMessageJobEvent::kSetFlag);
}

void MavMessageJobGetMessage::GetAttachedData() {
  const int32_t part_count = mail_client::MailApiGetPartCount(messageHandle_);
  if (!Succeeded(CallId::kGetPartCount, part_count)) return;
  for (int32_t part = 0; part < part_count; ++part) {
    if (!DeliverIfAttachedData(part)) return;
  }
  Post(MavMessageJobEvent::kReplyOk);
}

// False when the part cannot be read.
bool MavMessageJobGetMessage::DeliverIfAttachedData(int32_t part) {
  mail_client::PartType type = {};
  if (!Succeeded(CallId::kGetPartType,
                 mail_client::MailApiGetPartType(messageHandle_, part, &type))) {
    return false;
  }
  if (type != mail_client::PartType::kOctetStream) return true;
  const char* data = nullptr;
  uint32_t size = 0;
  if (!Succeeded(CallId::kGetAttachedData,
                 mail_client::MailApiGetAttachedData(messageHandle_, part, &data, &size))) {
    return false;
  }
  Deliver({data, size});
  return true;
}

void MavMessageJobGetMessage::Deliver(std::string_view bytes) {
  *sizeOut_ = static_cast<uint32_t>(bytes.copy(buffer_.data(), buffer_.size()));
}

}  // namespace orv::message_lib
