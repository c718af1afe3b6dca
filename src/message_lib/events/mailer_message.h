#pragma once

#include <cstddef>
#include <cstdint>

#include "mail_client/mail_reply.h"
#include "message_lib/records/fallible_copy.h"
#include "oyl/events/event_base.h"
#include "oyl/memory/vector.h"

namespace orv::message_lib {

// A reply of the mail client that outlives the reply callback.
struct MailerMessage final : oyl::EventBase {
  MailerMessage() = default;
  // Copies the data of an item's reply, and that of the final replies that are known to have some.
  explicit MailerMessage(const mail_client::MailReply& reply);

  [[nodiscard]] bool CopyFrom(const MailerMessage& source);
  oyl::SharedPtr<EventBase> Clone() const override { return CloneOf(*this); }
  bool IsValid() const override { return true; }

  // False when there was no memory for the payload.
  bool IsComplete() const { return payload.size() == payloadLength; }

  uint32_t requestId = 0;
  mail_client::CallId callId = {};
  int32_t result = 0;
  uint32_t sequence = 0;
  uint32_t value = 0;
  uint32_t payloadLength = 0;
  oyl::Vector<std::byte> payload;
  int32_t rawPayload = 0;    // From the final reply of a fetch or a sync: the messages that remain.
  bool jidMismatch = false;  // The reply opens a session that is not known to be the user's.
};

}  // namespace orv::message_lib
