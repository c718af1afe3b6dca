// Opening a message of the selected folder for reading.
#pragma once

#include <cstdint>

#include "mail_client/operations/replier.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// The reply's value is the new message handle. The message that was open stays so after a failure,
// unless its file was deleted or its buffer written to by then.
FinalReply ExecGetMessage(ClientState& client, uint32_t session, const char* uid);

}  // namespace orv::mail_client
