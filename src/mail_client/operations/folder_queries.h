// What the local store knows of folders. Names are in the client encoding.
#pragma once

#include <cstdint>

#include "mail_client/operations/replier.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// Each item is a MailFolderEntry of a folder whose name begins with `parent`, in the order of
// names.
FinalReply ExecGetFolderList(ClientState& client, Replier& replier, uint32_t session,
                             const char* parent, int32_t limit, int32_t offset);

// Answers 1 or 0, and 0 also for bad arguments and when the search fails.
int32_t ExecFolderExists(ClientState& client, uint32_t session, const char* name);

// Gives out a tick, or 0 when there is no such folder or the store fails. An empty name stands for
// the account's first folder.
int32_t ExecGetFolderLastUpdate(ClientState& client, uint32_t session, const char* name,
                                uint64_t* tick);

}  // namespace orv::mail_client
