// What the service does to one message of the selected folder. A UID is an 8-bit text.
#pragma once

#include <cstdint>

#include "mail_client/operations/replier.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

FinalReply ExecSetMessageFlag(ClientState& client, uint32_t session, const char* uid,
                              uint32_t flags, bool set);

// Copy and move the message to `folder`, whose name is in the client encoding.
FinalReply ExecMessageFolderOp21(ClientState& client, uint32_t session, const char* uid,
                                 const char* folder);
FinalReply ExecMessageFolderOp22(ClientState& client, uint32_t session, const char* uid,
                                 const char* folder);

// Flags the message deleted, unless `uid` is null; `expunge` then removes all that are so flagged.
FinalReply ExecDeleteMessage(ClientState& client, uint32_t session, const char* uid, bool expunge);

// Answers kOk, under the call id of ExecDeleteMessage().
FinalReply ExecNoOperation(ClientState& client, Replier& replier);

}  // namespace orv::mail_client
