// The position query.
#pragma once

#include <cstdint>

#include "mail_manager/request_records.h"
#include "mail_manager/session.h"

namespace orv::mail_manager {

// Counts the messages before info.uid, always in the connection's own database. Answers kNotFound
// when the listing lacks that message, and kError for conditions that cannot be written.
[[nodiscard]] MsgsResult FindUidOffset(MsgsSession& session, const guoInfo& info,
                                       int32_t& position);

}  // namespace orv::mail_manager
