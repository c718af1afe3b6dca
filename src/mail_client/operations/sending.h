// Handing the outgoing message to the service.
#pragma once

#include <cstdint>

#include "mail_client/operations/replier.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// Builds the message anew and sends it from `account`, which needs no session. On success the
// reply's data is the Message-ID, with its angle brackets.
FinalReply ExecSendMessage(ClientState& client, uint32_t message, int32_t account);

// Stores what the last send built in a folder of the server. Whatever the outcome, the folder that
// was selected is selected again; if that fails, none is.
FinalReply ExecStoreMessage(ClientState& client, uint32_t message, uint32_t session,
                            const char* folder);

}  // namespace orv::mail_client
