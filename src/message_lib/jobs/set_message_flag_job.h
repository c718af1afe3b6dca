#pragma once

#include <cstdint>

#include "message_lib/jobs/session_job.h"
#include "oyl/text/oyl_string.h"

namespace orv::message_lib {

// Sets flag bits of one message.
class MavMessageJobSetMessageFlag final : public SessionJob {
 public:
  // Static initialiser: builds the state machine.
  static void InitStates();

  MavMessageJobSetMessageFlag(oyl::OylString message_id, uint32_t flag_bits);

 private:
  void TakeOwnStep(State state) override;

  const oyl::OylString messageId_;
  const uint32_t flagBits_;
};

}  // namespace orv::message_lib
