// The two ends of a MessageRecord's way: from the mail client's summary, and into the caller's row.
#pragma once

#include "mail_client/mail_message_info.h"
#include "message_lib/records/message_record.h"
#include "orv/zq_message.h"

namespace orv::message_lib {

// Fills an empty `record` from a summary whose texts are UTF-8. A date or a text that cannot be
// read stays empty. False when there is no memory.
[[nodiscard]] bool FillRecord(const mail_client::MailMessageInfo& info, MessageRecord& record);

// Needs no memory. The sender's id is zero when it cannot be looked up.
OrvZqMessageEntry MakeEntryRow(const MessageRecord& record);

}  // namespace orv::message_lib
