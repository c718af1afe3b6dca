#pragma once

#include <cstdint>
#include <span>

#include "message_lib/entry_query.h"
#include "message_lib/jobs/session_job.h"
#include "message_lib/records/message_record.h"
#include "orv/zq_message.h"

namespace orv::message_lib {

// Lists a window of the messages that match the entry query.
class MavMessageJobGetEntries final : public SessionJob {
 public:
  // Static initialiser: builds the state machine.
  static void InitStates();

  // The window is as long as `entries`. The outputs are written on the pump thread, and only when
  // the job has succeeded.
  MavMessageJobGetEntries(int32_t offset, const MailParamTable& table, uint32_t option_flags,
                          std::span<OrvZqMessageEntry> entries, uint32_t* count);

 private:
  void TakeOwnStep(State state) override;
  bool OnRow(uint32_t index, const MessageRecord& record) override;
  void WriteOutputs() override;

  const int32_t offset_;
  const MailParamTable paramTable_;
  const uint32_t optionFlags_;
  const std::span<OrvZqMessageEntry> entries_;
  uint32_t* const countOut_;
  MessageEntryList received_;
};

}  // namespace orv::message_lib
