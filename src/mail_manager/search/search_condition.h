// From request records to what SQL is built from.
#pragma once

#include <string_view>

#include "mail_manager/request_records.h"
#include "mail_manager/search/select_record.h"
#include "mail_manager/session.h"

namespace orv::mail_manager {

// Fills an empty `record`. A search of Mail that names no folder gets the selected one, and every
// search sorts by ROWID last. Answers kSuccess, kInvalidArgument when nothing is selected,
// kNotSignedIn or kNoMemory.
[[nodiscard]] MsgsResult createSearchCondition(const MsgsSession& session, const searchInfo& info,
                                               SelectRecord& record);

// These append to `groups`, and answer false when there is no memory.
[[nodiscard]] bool AddGroups(const ConditionGroups& conditions, ComparisonGroups& groups);
// Adds nothing when `folder_id` is empty or the groups name a folder already.
[[nodiscard]] bool AddDefaultFolder(std::string_view folder_id, ComparisonGroups& groups);

}  // namespace orv::mail_manager
