// Opening and closing a session on an account.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mail_client/wire/account_record.h"
#include "mail_client/wire/commands.h"

namespace orv::mail_client::wire {

struct OpenSessionAnswer {
  int32_t status;
  uint32_t session;
  ShortText jid;  // The user's, for the network-messages account.
};
static_assert(sizeof(OpenSessionAnswer) == 264);

// OpenSessionRequest::limit of a mail account that is not AccountRecord::unlimited.
inline constexpr uint32_t kSessionLimit = 256;

// For the network-messages account `login`, `option` and `limit` are zero.
struct OpenSessionRequest {
  static constexpr Command kCommand = Command::kOpenSession;
  using Answer = OpenSessionAnswer;
  uint32_t sequence;
  uint32_t account_type;
  ShortText work_folder;
  ServerLogin login;
  uint32_t process_id;
  uint32_t option;
  uint32_t limit;
};
static_assert(sizeof(OpenSessionRequest) == 1056 && offsetof(OpenSessionRequest, login) == 264 &&
              offsetof(OpenSessionRequest, process_id) == 1044);

// Precedes most operations. Its result does not matter.
using KeepAliveRequest = HeaderRequest<Command::kKeepAlive>;
using CloseSessionRequest = HeaderRequest<Command::kCloseSession>;

}  // namespace orv::mail_client::wire
