// The public calls of the mail service client. Any thread may call. The operations run one at a
// time on "MailApiThread", in the order of the calls.
//
// An asynchronous call copies its arguments and answers a RequestId; its outcome reaches the reply
// callback, possibly before the call has returned. A synchronous call blocks until its operation
// has run and answers a code of results.h: kErrFailed, unless said otherwise, when there is no
// client or no memory for the call, or when the client stops first. The texts and data that it
// gives out belong to the client and are valid until the next mail call.
#pragma once

#include <cstdint>

#include "mail_client/account_index.h"
#include "mail_client/encoding.h"
#include "mail_client/mail_message_info.h"
#include "mail_client/mail_reply.h"
#include "mail_client/part_type.h"
#include "mail_client/query_params.h"
#include "mail_client/results.h"

namespace orv::mail_client {

// Static initialiser: gives the client a fresh state, which lasts until the runtime shuts down. It
// must run at each start of the runtime, before any call below.
void InitMailClient();

using RequestId = uint32_t;
inline constexpr RequestId kRequestNotIssued = 0;
inline constexpr RequestId kRequestNoClient = static_cast<RequestId>(-1);

// Whether replies will come, unless the client stops first.
constexpr bool IsIssued(RequestId id) { return id != kRequestNotIssued && id != kRequestNoClient; }

// Starts the client, which connects to the service and sets up the store and the work folder.
// Answers kRequestNotIssued when there is a client already, and when none could be started.
RequestId MailApiInitialize(ReplyCallback callback, uint32_t process_id, uint32_t connection_mode);

// Lets the running operation finish, drops the queued calls, ends the thread and undoes what
// MailApiInitialize() set up. Needs no memory, and does no harm without a client.
void MailApiClientStop();

// Synchronous. No request can be cancelled: the answer is always kErrFailed.
int32_t MailApiCancel(RequestId request);

// Synchronous. The encoding is UTF-16 until this is called.
int32_t MailApiSetCharset(Encoding encoding);

// The reply's result is kOk or kCacheOnly on success; its value is then the session handle and, for
// the network-messages account, its data the user's JID. A failure has an empty text as its data.
RequestId MailApiStartSession(int32_t account);
// After a failure the handle stays valid.
RequestId MailApiStopSession(uint32_t session);

RequestId MailApiSelectFolder(uint32_t session, const char* folder_name);

// Synchronous. Answers 1 when the store has the folder, and 0 when it has not, when the search
// fails, and without a client or memory. Only a client that stops first makes it kErrFailed.
int32_t MailApiFolderExists(uint32_t session, const char* folder_name);

// One reply with the name of each folder that came or went, then the final one.
RequestId MailApiSyncFolders(uint32_t session);

// These two look at up to `count` messages of the selected folder, with `proceed` from where the
// last call ended. One reply with the UID of each message that changed, then the final one, which
// on success has a RemainingCount().
RequestId MailApiFetchNewMessages(uint32_t session, int32_t count, bool proceed);
RequestId MailApiSyncMessages(uint32_t session, int32_t count, bool proceed);

// One reply with a MailMessageInfo for each message, numbered from `offset` + 1, then the final
// one.
RequestId MailApiGetMessagesInfo(uint32_t session, int32_t limit, int32_t offset,
                                 const MailSortKey* sort_keys, int32_t sort_key_count,
                                 const MailParamEntry* filters, int32_t filter_count);

// Synchronous. Answers the count, or a negative code.
int32_t MailApiGetMessageCount(uint32_t session, const MailParamEntry* filters,
                               int32_t filter_count);

// Synchronous. Answers kOk and leaves `info` alone when no message has the UID.
int32_t MailApiGetMessageInfo(uint32_t session, const char* uid, MailMessageInfo* info);

// Opens a message. The reply's value is its handle, which every older one gives way to.
RequestId MailApiGetMessage(uint32_t session, const char* uid);

// Synchronous. Gives out the first text/plain part, terminated and in the client encoding, or null
// when that is empty. Answers kErrNoTextPart only for a message without such a part: kErrNoMemory
// when there is no memory for the call, and kErrTextUnreadable when there is no client, it stops
// first or the message cannot be decoded.
int32_t MailApiGetText(uint32_t message, const char** text);

// Synchronous. Answers the count, or a negative code.
int32_t MailApiGetPartCount(uint32_t message);

// Synchronous.
int32_t MailApiGetPartType(uint32_t message, int32_t part, PartType* type);

// Synchronous. Gives out a decoded part. Text comes in the client encoding, and its size includes
// two zero bytes.
int32_t MailApiGetAttachedData(uint32_t message, int32_t part, const char** data, uint32_t* size);

// Sets or clears flag bits (wire::kFlagSeen and the like) of a message of the selected folder.
RequestId MailApiSetMessageFlag(uint32_t session, const char* uid, uint32_t flags, bool set);

}  // namespace orv::mail_client
