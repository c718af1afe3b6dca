// Opening and closing the session on an account.
#pragma once

#include <cstdint>

#include "mail_client/operations/replier.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// Replaces the session that was open, unless the store cannot be reached.
FinalReply ExecStartSession(ClientState& client, int32_t account);
// The store is closed even when the service refuses; the handle then stays valid.
FinalReply ExecStopSession(ClientState& client, uint32_t session);

// A POP server shows new messages, and forgets deleted ones, only from one session to the next. The
// caller's handle and the selected folder stay. A session that is "cache only" counts as open.
[[nodiscard]] int32_t ReopenPopSession(ClientState& client);

}  // namespace orv::mail_client
