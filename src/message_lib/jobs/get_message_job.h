#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "message_lib/jobs/session_job.h"
#include "oyl/text/oyl_string.h"

namespace orv::message_lib {

// As JobId::kGetMessage, delivers a message's text and marks the message as seen. As
// JobId::kGetAttachedData, delivers its attached data.
class MavMessageJobGetMessage final : public SessionJob {
 public:
  // Static initialiser: builds the state machine.
  static void InitStates();

  // The outputs are written on the worker, as soon as there is something to deliver.
  MavMessageJobGetMessage(JobId job_id, oyl::OylString message_id, std::span<char> buffer,
                          uint32_t* size);

 private:
  void TakeOwnStep(State state) override;
  void OnReply(CallId kind, const MailerMessage& message) override;

  void GetText();
  void GetAttachedData();
  bool DeliverIfAttachedData(int32_t part);
  void Deliver(std::string_view bytes);

  const oyl::OylString messageId_;
  const std::span<char> buffer_;
  uint32_t* const sizeOut_;
  uint32_t messageHandle_ = 0;
};

}  // namespace orv::message_lib
