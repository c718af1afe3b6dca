#pragma once

#include "mail_client/mail_reply.h"
#include "message_lib/jobs/mailer_job.h"

namespace orv::message_lib {

// Brings the mail client up, with UTF-8 as its encoding.
class MavMessageJobInit final : public MavMailerJobInterface {
 public:
  // Static initialiser: builds the state machine.
  static void InitStates();

  explicit MavMessageJobInit(mail_client::ReplyCallback reply_callback);

 private:
  void TakeStep(State state) override;

  const mail_client::ReplyCallback replyCallback_;
};

}  // namespace orv::message_lib
