// Setting the client up, taking it down, and its encoding.
#pragma once

#include <cstdint>

#include "mail_client/operations/replier.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// Without a callback nothing is set up and no reply is sent. ExecTerminate() undoes a failure too.
FinalReply ExecInitialize(ClientState& client, Replier& replier, ReplyCallback callback,
                          uint32_t process_id, uint32_t connection_mode);
// Undoes as much as was set up, and answers kOk. The encoding and the counters stay.
int32_t ExecTerminate(ClientState& client);

// No request can be cancelled: answers kErrFailed.
int32_t ExecCancel(ClientState& client);

int32_t ExecSetCharset(ClientState& client, Encoding encoding);
// Answers the Encoding.
int32_t ExecGetCharset(ClientState& client);

}  // namespace orv::mail_client
