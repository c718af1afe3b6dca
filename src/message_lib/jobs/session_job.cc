#include "message_lib/jobs/session_job.h"

#include "mail_client/mail_api.h"
#include "oyl/threads/thread.h"

namespace orv::message_lib {
namespace {

using enum State;

constexpr uint32_t kBusyPauseMs = 5000;

constexpr Transition kFrame[] = {
    {kIdle, Event::kStart, kStartSession},
    {kStartSession, Event::kAccountBusy, kStartSession},
    {kStartSession, Event::kCancel, kCancelRequest},
    {kStartSession, Event::kConnectionCacheOnly, kSelectFolder, JobOutcome::kCacheOnly},
    {kStartSession, Event::kConnectionServer, kSelectFolder, JobOutcome::kSuccess},
    {kStartSession, Event::kJidMismatch, kStopSession, JobOutcome::kReplyError},
    {kStartSession, Event::kReplyNg, kEnd, JobOutcome::kReplyError},
    {kStartSession, Event::kRequestNg, kEnd, JobOutcome::kRequestFailed},
    {kStopSession, Event::kEnd, kEnd},
    {kStopSession, Event::kReplyNg, kEnd, JobOutcome::kReplyError},
    {kStopSession, Event::kRequestNg, kEnd, JobOutcome::kRequestFailed},
    {kCancelRequest, Event::kEnd, kEnd, JobOutcome::kCancelled},
    {kCancelRequest, Event::kStop, kStopSession, JobOutcome::kCancelled},
};

bool IsInsideSession(State state) {
  return state != kIdle && state != kStartSession && state != kStopSession &&
         state != kCancelRequest && state != kEnd;
}

// Such a step is over before the next event is served, so there is nothing to cancel.
bool IsSynchronous(State state) {
  return state == kGetMessagesInfoCount || state == kGetText || state == kGetAttachedData;
}

void AddFailures(StateMachine& machine, State step) {
  const Transition of_any_step[] = {
      {step, Event::kReplyNg, kStopSession, JobOutcome::kReplyError},
      {step, Event::kEventLost, kStopSession, JobOutcome::kRequestFailed},
  };
  const Transition of_a_request[] = {
      {step, Event::kCancel, kCancelRequest},
      {step, Event::kRequestNg, kStopSession, JobOutcome::kRequestFailed},
  };
  machine.Add(of_any_step);
  if (!IsSynchronous(step)) machine.Add(of_a_request);
}

}  // namespace

void CreateSessionMachine(oyl::StaticObject<StateMachine>& machine, const char* name,
                          std::span<const State> states, std::span<const Transition> own) {
  machine.Create(name, states, kFrame);
  for (const State state : states) {
    if (IsInsideSession(state)) AddFailures(*machine, state);
  }
  machine->Add(own);
}

void SessionJob::TakeStep(State state) {
  if (state == kStartSession) {
    Request(CallId::kStartSession,
            [] { return mail_client::MailApiStartSession(mail_client::kNetworkAccount); });
  } else if (state == kSelectFolder) {
    Request(CallId::kSelectFolder,
            [this] { return mail_client::MailApiSelectFolder(sessionHandle_, kInbox); });
  } else if (state == kStopSession) {
    Request(CallId::kStopSession,
            [this] { return mail_client::MailApiStopSession(sessionHandle_); });
  } else {
    TakeOwnStep(state);
  }
}

void SessionJob::MailSetFlag(const char* uid, uint32_t flags) {
  Request(CallId::kSetMessageFlag,
          [&] { return mail_client::MailApiSetMessageFlag(sessionHandle_, uid, flags, true); });
}

void SessionJob::OnReply(CallId kind, const MailerMessage& message) {
  if (kind != CallId::kStartSession) {
    Dispatch(kind == CallId::kStopSession ? Event::kEnd : Event::kReplyOk);
    return;
  }
  sessionHandle_ = message.value;
  if (message.jidMismatch) {
    Dispatch(Event::kJidMismatch);
  } else {
    Dispatch(message.result == mail_client::kCacheOnly ? Event::kConnectionCacheOnly
                                                       : Event::kConnectionServer);
  }
}

void SessionJob::OnRefusal(CallId kind, int32_t result) {
  if (kind != CallId::kStartSession || result != mail_client::kErrBusy) {
    Dispatch(Event::kReplyNg);
    return;
  }
  Dispatch(Event::kAccountBusy);
  if (!IsCancelWanted()) oyl::Thread::Sleep(kBusyPauseMs);
}

}  // namespace orv::message_lib
