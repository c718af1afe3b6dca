// The text that tells the service which messages a search has just read. Its lines end in CR LF:
//
//   PACKET <chunks>        when the text takes more than one chunk
//   ACCOUNT <account>      when the search has one
//   FUNCTION <kind>        "MailBox", "Cache" or "VunMail"
//   AT <FolderID>,<UID>    for each message
#pragma once

#include <cstddef>

#include "mail_manager/access_time/report_method.h"
#include "mail_manager/search/select_record.h"
#include "mail_manager/session.h"
#include "oyl/text/oyl_string.h"
#include "platform/ipc_packet.h"

namespace orv::mail_manager {

// The text travels as kAccessTimeMethod, in chunks that are each followed by a NUL.
inline constexpr size_t kChunkLength = platform::kIpcBodyCapacity - 1;

// Gives an empty `report` the text for the session's result, which `record` has produced. It stays
// empty when there is nothing to report. Answers false on failure.
[[nodiscard]] bool BuildAccessTimeRequest(const SelectRecord& record, const MsgsSession& session,
                                          oyl::OylString& report);

}  // namespace orv::mail_manager
