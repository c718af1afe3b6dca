#pragma once

#include <cstdint>

#include "message_lib/entry_query.h"
#include "message_lib/jobs/session_job.h"

namespace orv::message_lib {

// Counts the messages that match the entry query, and the unseen ones among them.
class MavMessageJobGetEntryCount final : public SessionJob {
 public:
  // Static initialiser: builds the state machine.
  static void InitStates();

  // Each output is written, on the worker, as soon as its count is known.
  MavMessageJobGetEntryCount(const MailParamTable& table, uint32_t option_flags, uint32_t* total,
                             uint32_t* unseen);

 private:
  void TakeOwnStep(State state) override;
  bool Count(const MailParamTable& table, uint32_t* out);

  const MailParamTable paramTable_;
  const uint32_t optionFlags_;
  uint32_t* const totalOut_;
  uint32_t* const unseenOut_;
};

}  // namespace orv::message_lib
