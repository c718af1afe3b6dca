// The folder operations that go to the service. Names are in the client encoding.
#pragma once

#include <cstdint>

#include "mail_client/operations/replier.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

FinalReply ExecCreateFolder(ClientState& client, uint32_t session, const char* name);
FinalReply ExecRenameFolder(ClientState& client, uint32_t session, const char* old_name,
                            const char* new_name);
FinalReply ExecDeleteFolder(ClientState& client, uint32_t session, const char* name);

// Selects the folder at the service and in the store.
FinalReply ExecSelectFolder(ClientState& client, uint32_t session, const char* name);

// Brings the stored folders into line with the server's. Each item is the name of a folder that
// came or went, with a length of 0.
FinalReply ExecSyncFolders(ClientState& client, Replier& replier, uint32_t session);

// The reply's data is a MailFolderEntry; its result is kCacheOnly for counts of what is stored.
FinalReply ExecGetFolderStatus(ClientState& client, uint32_t session, const char* name);

// These leave Session::selected_folder alone. Closing has succeeded unless the result is negative.
[[nodiscard]] int32_t SelectAtService(ClientState& client, const wire::FolderText& name);
[[nodiscard]] int32_t CloseAtService(ClientState& client);

}  // namespace orv::mail_client
