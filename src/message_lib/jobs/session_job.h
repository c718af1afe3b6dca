#pragma once

#include <cstdint>
#include <span>

#include "message_lib/jobs/mailer_job.h"
#include "message_lib/states/state_machine.h"
#include "oyl/runtime/static_object.h"

namespace orv::message_lib {

// A job that opens a session on the network-messages account, selects the inbox, does its work and
// stops the session, however the work ended. While the account is busy it asks again, without
// limit.
class SessionJob : public MavMailerJobInterface {
 public:
  using MavMailerJobInterface::MavMailerJobInterface;

 protected:
  static constexpr char kInbox[] = "INBOX";

  // Takes the step of a state that is the job's own.
  virtual void TakeOwnStep(State state) = 0;
  void OnReply(CallId kind, const MailerMessage& message) override;

  // Asks for flag bits of a message to be set.
  void MailSetFlag(const char* uid, uint32_t flags);
  uint32_t sessionHandle() const { return sessionHandle_; }

 private:
  void TakeStep(State state) final;
  void OnRefusal(CallId kind, int32_t result) final;
  bool HasSession() const final { return static_cast<int32_t>(sessionHandle_) > 0; }

  uint32_t sessionHandle_ = 0;
};

// Builds the machine of a session job. It gets the way up to SelectFolder and on from StopSession,
// and the failures and cancels of every step between them; `own` is the way from step to step.
void CreateSessionMachine(oyl::StaticObject<StateMachine>& machine, const char* name,
                          std::span<const State> states, std::span<const Transition> own);

}  // namespace orv::message_lib
