// The conversations among the network messages. With a mail account open, each operation answers
// kErrBadSession.
#pragma once

#include <cstdint>

#include "mail_client/operations/replier.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// Each item is a MailGroupEntry, the last updated first, numbered from 1 whatever the offset. The
// second form counts only the messages within a Window.
FinalReply ExecGetGroupList(ClientState& client, Replier& replier, uint32_t session, int32_t limit,
                            int32_t offset);
FinalReply ExecGetGroupListEx(ClientState& client, Replier& replier, uint32_t session,
                              int32_t relative_count, const char* relative_uid, int32_t limit,
                              int32_t offset);

// These give out a text of the arena. kErrBadUid when the message is in no group.
int32_t ExecGetMessageGroupId(ClientState& client, uint32_t session, const char* uid,
                              const char** group_id);
// kErrFailed when no group has just these members.
int32_t ExecGetGroupIdByMembers(ClientState& client, uint32_t session, const char* const* names,
                                int32_t name_count, const char** group_id);

}  // namespace orv::mail_client
