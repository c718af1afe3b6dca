#pragma once

#include <cstdint>

#include "mail_client/wire/account_record.h"

namespace orv::mail_client {

// An account is named by this index, or by the slot of a mail account.
inline constexpr int32_t kNetworkAccount = -1;

constexpr bool IsAccountSlot(int32_t index) { return index >= 0 && index < wire::kAccountSlots; }

}  // namespace orv::mail_client
