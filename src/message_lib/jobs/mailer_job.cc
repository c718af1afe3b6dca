#include "message_lib/jobs/mailer_job.h"

#include <optional>
#include <utility>

#include "mail_client/mail_api.h"
#include "message_lib/events/mailer_events.h"
#include "message_lib/records/record_conversion.h"

namespace orv::message_lib {
namespace {

using Code = MavMessageJobEvent;

constexpr std::pair<Code, Event> kMachineEvents[] = {
    {Code::kStart, Event::kStart},         {Code::kCancel, Event::kCancel},
    {Code::kRequestNg, Event::kRequestNg}, {Code::kReplyOk, Event::kReplyOk},
    {Code::kReplyNg, Event::kReplyNg},     {Code::kEnd, Event::kEnd},
    {Code::kSetFlag, Event::kSetFlag},     {Code::kKeepFlag, Event::kKeepFlag},
    {Code::kStop, Event::kStop},
};

// The texts of a summary are the client's, so it must be read inside the reply callback.
bool FillRow(const MailerMessage& message, MessageRecord& record) {
  if (message.payload.empty()) return true;
  return FillRecord(*reinterpret_cast<const mail_client::MailMessageInfo*>(message.payload.data()),
                    record);
}

}  // namespace

void MavMailerJobInterface::OnMailerEvent(const MailerMessage& message) {
  const std::optional<CallId> kind = requests_.FindRequest(message.requestId);
  if (!kind) return;
  if (!message.IsComplete() || !PostReply(*kind, message)) queue().PutLost(Lane::kNormal);
}

// False when there was no memory to build the event.
bool MavMailerJobInterface::PostReply(CallId kind, const MailerMessage& message) {
  if (kind == CallId::kGetMessagesInfo) {
    MessageDataEvent event;
    if (!event.message.CopyFrom(message) || !FillRow(message, event.record)) return false;
    PostEvent(event);
  } else {
    MailerReplyEvent event;
    if (!event.SetMessage(message)) return false;
    PostEvent(event);
  }
  return true;
}

void MavMailerJobInterface::OnCancelRequest() {
  cancelWanted_ = true;
  Post(Code::kCancel);
}

void MavMailerJobInterface::OnStart() {
  Notify(JobEvent(Code::kJobStarted, static_cast<int32_t>(jobId_)));
  Post(Code::kStart);
  // A Cancel that did not get in behind Start was refused, or would be ignored.
  if (cancelWanted_) RequestCancel();
}

void MavMailerJobInterface::OnFinished(int32_t result) {
  auto outcome = static_cast<JobOutcome>(result);
  if (outcome == JobOutcome::kSuccess && IsCancelRequested()) {
    outcome = JobOutcome::kCancelRequested;
  }
  if (outcome >= JobOutcome::kSuccess) WriteOutputs();
  Notify(JobFinishedEvent({jobId_, outcome, GetLastKind(), GetLastResult()}));
}

void MavMailerJobInterface::OnEvent(const JobEvent& event) {
  if (event.GetType() == JobEventType::kMailerReply) {
    DispatchReply(static_cast<const MailerReplyEvent&>(event).message, nullptr);
  } else if (event.GetType() == JobEventType::kMessageData) {
    const auto& data = static_cast<const MessageDataEvent&>(event);
    DispatchReply(data.message, &data.record);
  }
  for (const auto& [code, machine_event] : kMachineEvents) {
    if (event.GetCode() == code) Dispatch(machine_event);
  }
}

void MavMailerJobInterface::DispatchReply(const MailerMessage& message, const MessageRecord* row) {
  const std::optional<CallId> kind = requests_.FindRequest(message.requestId);
  if (!kind) return;
  if (message.result < 0) {
    requests_.RemoveRequest(message.requestId);
    SetStatus(*kind, message.result);
    OnRefusal(*kind, message.result);
  } else if (message.sequence == 0) {
    requests_.RemoveRequest(message.requestId);
    OnReply(*kind, message);
  } else if (row != nullptr && !OnRow(message.sequence, *row)) {
    OnEventLost();
  }
}

void MavMailerJobInterface::OnReply(CallId /*kind*/, const MailerMessage& /*message*/) {
  Dispatch(Event::kReplyOk);
}

void MavMailerJobInterface::OnRefusal(CallId /*kind*/, int32_t /*result*/) {
  Dispatch(Event::kReplyNg);
}

// Nobody knows what the event was. A job that has a session tries to stop it; any other just ends.
// A job that has ended keeps its outcome: no event changes anything now, and this one may have been
// the Quit.
void MavMailerJobInterface::OnEventLost() {
  AbandonRequests();
  if (context_.HasEnded()) {
    Finish();
    return;
  }
  if (context_.Dispatch(Event::kEventLost)) return;
  SetResult(JobOutcome::kRequestFailed);
  Finish();
}

void MavMailerJobInterface::Enter(State state) {
  if (state == State::kCancelRequest) {
    CancelRequest();
  } else if (state == State::kEnd) {
    Post(Code::kQuit);
  } else {
    TakeStep(state);
  }
}

void MavMailerJobInterface::CancelRequest() {
  for (const RequestMap::Request& request : AbandonRequests()) {
    mail_client::MailApiCancel(request.id);
  }
  Post(HasSession() ? Code::kStop : Code::kEnd);
}

// Afterwards the client's thread neither waits on the lane nor fills it again, so the worker can
// safely wait for that thread, and post.
oyl::Vector<RequestMap::Request> MavMailerJobInterface::AbandonRequests() {
  oyl::Vector<RequestMap::Request> abandoned = requests_.ClearRequests();
  queue().Discard(Lane::kNormal);
  return abandoned;
}

bool MavMailerJobInterface::Failed(CallId kind, int32_t result) {
  SetStatus(kind, result);
  Post(Code::kReplyNg);
  return false;
}

void MavMailerJobInterface::SetStatus(CallId kind, int32_t result) {
  lastKind_ = kind;
  lastResult_ = result;
}

}  // namespace orv::message_lib
