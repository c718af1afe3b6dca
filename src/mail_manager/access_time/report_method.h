#pragma once

#include <cstdint>

namespace orv::mail_manager {

// The command under which an access-time report reaches the resident mail service.
inline constexpr uint32_t kAccessTimeMethod = 0x1012;

}  // namespace orv::mail_manager
