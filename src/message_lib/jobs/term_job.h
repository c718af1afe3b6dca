#pragma once

#include "message_lib/jobs/mailer_job.h"

namespace orv::message_lib {

// Stops the mail client.
class MavMessageJobTerm final : public MavMailerJobInterface {
 public:
  // Static initialiser: builds the state machine.
  static void InitStates();

  MavMessageJobTerm();

 private:
  void TakeStep(State state) override;
};

}  // namespace orv::message_lib
