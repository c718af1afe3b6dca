// The events that carry the mail client's replies into a job's queue.
#pragma once

#include "message_lib/events/job_event.h"
#include "message_lib/events/mailer_message.h"
#include "message_lib/records/message_record.h"

namespace orv::message_lib {

struct MailerReplyEvent final : JobEvent {
  MailerReplyEvent() : JobEvent(MavMessageJobEvent::kMailerReply) {
    SetType(JobEventType::kMailerReply);
  }

  [[nodiscard]] bool SetMessage(const MailerMessage& source) { return message.CopyFrom(source); }
  [[nodiscard]] bool CopyFrom(const MailerReplyEvent& source) { return SetMessage(source.message); }
  oyl::SharedPtr<EventBase> Clone() const override { return CloneOf(*this); }

  MailerMessage message;
};

// A reply to an entry query. The record of the final one is empty.
struct MessageDataEvent final : JobEvent {
  MessageDataEvent() : JobEvent(MavMessageJobEvent::kMessageData) {
    SetType(JobEventType::kMessageData);
  }

  [[nodiscard]] bool CopyFrom(const MessageDataEvent& source) {
    return message.CopyFrom(source.message) && record.CopyFrom(source.record);
  }
  oyl::SharedPtr<EventBase> Clone() const override { return CloneOf(*this); }
  bool IsValid() const override { return record.IsValid(); }

  MailerMessage message;
  MessageRecord record;
};

}  // namespace orv::message_lib
