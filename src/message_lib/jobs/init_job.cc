#include "message_lib/jobs/init_job.h"

#include "mail_client/mail_api.h"
#include "oyl/runtime/static_object.h"
#include "platform/thread_manager.h"

namespace orv::message_lib {
namespace {

using enum State;

constexpr uint32_t kConnectionMode = 2;

constexpr State kStates[] = {kIdle, kInitialize, kCancelRequest, kSetParameterCharset, kEnd};
constexpr Transition kTransitions[] = {
    {kIdle, Event::kStart, kInitialize},
    {kInitialize, Event::kCancel, kCancelRequest},
    {kInitialize, Event::kReplyNg, kEnd, JobOutcome::kReplyError},
    {kInitialize, Event::kReplyOk, kSetParameterCharset},
    {kInitialize, Event::kRequestNg, kEnd, JobOutcome::kRequestFailed},
    {kCancelRequest, Event::kEnd, kEnd, JobOutcome::kCancelled},
    {kSetParameterCharset, Event::kEnd, kEnd, JobOutcome::kSuccess},
    {kSetParameterCharset, Event::kReplyNg, kEnd, JobOutcome::kReplyError},
};

constinit oyl::StaticObject<StateMachine> machine;

}  // namespace

void MavMessageJobInit::InitStates() {
  machine.Create("MavMessageJobInitSm", kStates, kTransitions);
}

MavMessageJobInit::MavMessageJobInit(mail_client::ReplyCallback reply_callback)
    : MavMailerJobInterface(JobId::kInit, "MavMessageJob_Init", *machine),
      replyCallback_(reply_callback) {}

void MavMessageJobInit::TakeStep(State state) {
  if (state == kInitialize) {
    Request(CallId::kInitialize, [this] {
      return mail_client::MailApiInitialize(replyCallback_, platform::CurrentProcessId(),
                                            kConnectionMode);
    });
  } else if (SucceededWithZero(CallId::kSetCharset,
                               mail_client::MailApiSetCharset(mail_client::Encoding::kUtf8))) {
    Post(MavMessageJobEvent::kEnd);
  }
}

}  // namespace orv::message_lib
