#pragma once

#include <cstdint>

#include "mail_client/calls/mail_call_record.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// Runs the record's operation, whose parameters say what its arguments are, and then frees the
// record's copies. Answers the result of a synchronous operation, and 0 for an asynchronous or an
// unknown one.
int32_t ExecuteMailCall(ClientState& client, MailCallRecord& record);

// Frees the arguments that the record owns: the texts and arrays of an asynchronous operation
// (except a group id), which are null or blocks of the global heap.
void FreeCopiedArguments(MailCallRecord& record);

}  // namespace orv::mail_client
