// What the local store knows of the undeleted messages in the selected folder. A listing's items
// are MailMessageInfo records, numbered from `offset` + 1. The operations that end in Ex search
// within a Window of `relative_count` messages beside the message `relative_uid`.
#pragma once

#include <cstdint>

#include "mail_client/mail_message_info.h"
#include "mail_client/operations/replier.h"
#include "mail_client/query_params.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

FinalReply ExecGetMessagesInfo(ClientState& client, Replier& replier, uint32_t session,
                               int32_t limit, int32_t offset, const MailSortKey* sort_keys,
                               int32_t sort_key_count, const MailParamEntry* filters,
                               int32_t filter_count);
FinalReply ExecGetMessagesInfoEx(ClientState& client, Replier& replier, uint32_t session,
                                 int32_t relative_count, const char* relative_uid, int32_t limit,
                                 int32_t offset, const MailSortKey* sort_keys,
                                 int32_t sort_key_count, const MailParamEntry* filters,
                                 int32_t filter_count);

// Only for the network-messages account. A null `group_id` stands for every group.
FinalReply ExecGetGroupMessagesInfo(ClientState& client, Replier& replier, uint32_t session,
                                    const char* group_id, int32_t limit, int32_t offset,
                                    const MailSortKey* sort_keys, int32_t sort_key_count,
                                    const MailParamEntry* filters, int32_t filter_count);
FinalReply ExecGetGroupMessagesInfoEx(ClientState& client, Replier& replier, uint32_t session,
                                      const char* group_id, int32_t relative_count,
                                      const char* relative_uid, int32_t limit, int32_t offset,
                                      const MailSortKey* sort_keys, int32_t sort_key_count,
                                      const MailParamEntry* filters, int32_t filter_count);

// These answer the count, or a negative code.
int32_t ExecGetMessageCount(ClientState& client, uint32_t session, const MailParamEntry* filters,
                            int32_t filter_count);
int32_t ExecGetMessageCountEx(ClientState& client, uint32_t session, int32_t relative_count,
                              const char* relative_uid, const MailParamEntry* filters,
                              int32_t filter_count);

// Answers kOk and leaves `info` alone when no message has the UID.
int32_t ExecGetMessageInfo(ClientState& client, uint32_t session, const char* uid,
                           MailMessageInfo* info);

// Answers 1, also for a deleted message, or 0, also for bad arguments and when the search
// fails.
int32_t ExecMessageExists(ClientState& client, uint32_t session, const char* uid);

}  // namespace orv::mail_client
