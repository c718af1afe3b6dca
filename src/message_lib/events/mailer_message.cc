#include "message_lib/events/mailer_message.h"

namespace orv::message_lib {

using mail_client::CallId;

MailerMessage::MailerMessage(const mail_client::MailReply& reply)
    : requestId(reply.requestId),
      callId(reply.callId),
      result(reply.result),
      sequence(reply.sequence),
      value(reply.value) {
  if (reply.data == nullptr) return;
  if (sequence > 0 || callId == CallId::kStartSession || callId == CallId::kSendMessage) {
    payloadLength = reply.dataLength;
    // A failure shows in IsComplete().
    static_cast<void>(payload.Assign({static_cast<const std::byte*>(reply.data), payloadLength}));
  } else if (callId == CallId::kFetchNewMessages || callId == CallId::kSyncMessages) {
    rawPayload = static_cast<int32_t>(reply.RemainingCount());
  }
}

bool MailerMessage::CopyFrom(const MailerMessage& source) {
  requestId = source.requestId;
  callId = source.callId;
  result = source.result;
  sequence = source.sequence;
  value = source.value;
  payloadLength = source.payloadLength;
  rawPayload = source.rawPayload;
  jidMismatch = source.jidMismatch;
  return payload.Assign(source.payload);
}

}  // namespace orv::message_lib
