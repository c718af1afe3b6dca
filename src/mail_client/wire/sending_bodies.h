// Handing an outgoing message to the service: begin, sender, each recipient, data, end. The end
// comes also after a failure. The headers carry the sending session that the first answer gave.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mail_client/wire/account_record.h"
#include "mail_client/wire/commands.h"

namespace orv::mail_client::wire {

enum class SendingAccount : uint32_t { kMail = 2, kNetwork = 4 };

struct BeginSendingAnswer {
  int32_t status;
  uint32_t session;
  std::byte unused[8];
};
static_assert(sizeof(BeginSendingAnswer) == 16);

struct BeginSendingRequest {
  static constexpr Command kCommand = Command::kBeginSending;
  using Answer = BeginSendingAnswer;
  uint32_t sequence;
  SendingAccount account;
  std::byte unused1[256];
  ServerLogin login;  // Zero for the network-messages account.
  std::byte unused2[12];
};
static_assert(sizeof(BeginSendingRequest) == 1056 && offsetof(BeginSendingRequest, login) == 264);

struct SetSenderRequest {
  static constexpr Command kCommand = Command::kSetSender;
  using Answer = PlainAnswer<>;
  SessionHeader header;
  oyl::FixedText<360> address;
};
static_assert(sizeof(SetSenderRequest) == 368);

struct AddRecipientRequest {
  static constexpr Command kCommand = Command::kAddRecipient;
  using Answer = PlainAnswer<>;
  SessionHeader header;
  oyl::FixedText<756> address;
};
static_assert(sizeof(AddRecipientRequest) == 764);

// One piece of the message, or the path of a file that holds it.
struct SendDataRequest {
  static constexpr Command kCommand = Command::kSendData;
  using Answer = PlainAnswer<>;
  SessionHeader header;
  uint32_t more;  // 1 when another piece follows.
  uint32_t is_file;
  uint32_t total;
  uint32_t length;  // Of this piece.
  oyl::FixedText<3816> text;
};
static_assert(sizeof(SendDataRequest) == kMaxBodySize && offsetof(SendDataRequest, text) == 24);

using EndSendingRequest = HeaderRequest<Command::kEndSending>;

}  // namespace orv::mail_client::wire
