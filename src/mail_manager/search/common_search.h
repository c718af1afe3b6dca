// The search of groups and of messages that can be confined to a window around one message.
#pragma once

#include <cstdint>
#include <string_view>

#include "mail_manager/search/select_record.h"
#include "mail_manager/session.h"

namespace orv::mail_manager {

// See orvMsgsSearchGroup(). Success leaves the text in the session's result.
[[nodiscard]] MsgsResult _orvMsgsCommonSearch(MsgsSession& session, const SelectRecord& record,
                                              int32_t relativeCount, std::string_view uid);

}  // namespace orv::mail_manager
