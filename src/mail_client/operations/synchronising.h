// Bringing the selected folder into line with the server. Each item is the UID of a message that
// was touched. After the last, a success says how many messages are still to be looked at.
#pragma once

#include <cstdint>

#include "mail_client/operations/replier.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// These look at up to `count` messages: with `proceed` from where the last call ended.
FinalReply ExecFetchNewMessages(ClientState& client, Replier& replier, uint32_t session,
                                int32_t count, bool proceed);
FinalReply ExecSyncMessages(ClientState& client, Replier& replier, uint32_t session, int32_t count,
                            bool proceed);

// One page of at most 53 messages, from `uid` on unless that is null.
FinalReply ExecFetchMessagesFromUid(ClientState& client, Replier& replier, uint32_t session,
                                    int32_t count, const char* uid, bool header_only);

}  // namespace orv::mail_client
