// MsgSearch, the message-search library: read-only access to the databases and message files that
// the resident mail service keeps. One thread at a time may call it.
//
// A search leaves its answer in the connection as CSV text (see csv.h): "COUNT " and the number of
// rows, the column names, then the rows. Lines are separated by CR LF; the last row has no line
// end. While the service holds a database locked, a query waits for as long as that takes.
//
// Calls that answer a MsgsResult answer kInvalidArgument for a null handle, kError for a null
// record and kNotSignedIn when the network messages are wanted while nobody is signed in.
#pragma once

#include <cstdint>

#include "mail_manager/codes.h"
#include "mail_manager/request_records.h"
#include "platform/ipc_client.h"

namespace orv::mail_manager {

class MsgsSession;
using MsgsHandle = MsgsSession*;

// Static initialiser: creates the table of access-time threads. It must have run before any other
// call of this library.
void InitAccessTimeThreadTable();

// Starts SQLite and mounts the application data; a failure leaves nothing to finalise. Access-time
// reports go out through `client`, which may be null and must live until orvMsgsFinalize(). Whoever
// else uses that client holds a ScopedIpmiLock (ipmi_lock.h) meanwhile. A repeated call only
// replaces the client.
[[nodiscard]] bool orvMsgsInitialize(platform::IpcClient* client);

// Waits for a report that is still being sent, then undoes orvMsgsInitialize(), if that ran. Every
// connection must be closed by then.
void orvMsgsFinalize();

// Null when the kind is unknown, its database does not open (kConfig may be missing), there is no
// memory, or kVunMail is asked for while nobody is signed in.
[[nodiscard]] MsgsHandle orvMsgsConnect(MsgsFunction function);
// Takes a null handle too. Always succeeds.
MsgsResult orvMsgsDisconnect(MsgsHandle handle);

// Confines later searches of Mail, and message reads, to one folder; an empty name lifts that. A
// failure keeps the folder that was selected.
[[nodiscard]] MsgsResult orvMsgsSelectFolder(MsgsHandle handle, const sfInfo* info);

// A search of Mail that selects "UID" also reports its hits to the service as accessed. It first
// waits 200 ms or more if there was an earlier report, so the caller must not hold a
// ScopedIpmiLock.
[[nodiscard]] MsgsResult orvMsgsSearchDb(MsgsHandle handle, const searchInfo* info);

// Searches of the groups and of the messages; they set info->table. A `relativeCount` other than 0
// confines them to a window of the undeleted messages, newest arrival first: that many before the
// message `uid` or, when negative, after it. Without a `uid` (null or empty) a negative count takes
// the newest messages. In these two, a condition with an empty value compares with NULL.
[[nodiscard]] MsgsResult orvMsgsSearchGroup(MsgsHandle handle, searchInfo* info,
                                            int32_t relativeCount, const char* uid);
[[nodiscard]] MsgsResult orvMsgsSearchMailGroup(MsgsHandle handle, searchInfo* info,
                                                int32_t relativeCount, const char* uid);

// Gives the number of messages that stand before info->uid in the listing that `info` describes.
[[nodiscard]] MsgsResult getUidOffset(MsgsHandle handle, const guoInfo* info, int32_t& position);

// Makes the path of a message's file, or its contents, the result text.
[[nodiscard]] MsgsResult orvMsgsGetMessage(MsgsHandle handle, const getInfo* info);

// Makes `names`, sorted, without duplicates and joined by ",", the result text: the form of a
// group's MemberList.
[[nodiscard]] MsgsResult createGroupMember(MsgsHandle handle, const char* const* names,
                                           int32_t count);

// The result text; null when it is empty. It stays the connection's, but the caller may split it in
// place. The next search, read or join on the handle ends its life, as does orvMsgsFreeResult().
char* orvMsgsGetResult(MsgsHandle handle);
void orvMsgsFreeResult(MsgsHandle handle);

}  // namespace orv::mail_manager
