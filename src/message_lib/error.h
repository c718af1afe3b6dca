// The error codes that stay inside the library. Those of the exports are in orv/zq_message.h.
#pragma once

#include <cstdint>

#include "platform/error.h"

namespace orv::message_lib {

using platform::ErrorCode;

inline constexpr int32_t kErrQueueClosed = ErrorCode(0x80102C82);
inline constexpr int32_t kErrPeerIdentity = ErrorCode(0x80102CC0);

// The user-lookup wrappers.
inline constexpr int32_t kErrLookupAlreadyInitialized = ErrorCode(0x80550701);
inline constexpr int32_t kErrLookupNotInitialized = ErrorCode(0x80550702);
inline constexpr int32_t kErrLookupNoContext = ErrorCode(0x80550703);
inline constexpr int32_t kErrLookupUnknownMode = ErrorCode(0x80550704);
inline constexpr int32_t kErrLookupNoOnlineId = ErrorCode(0x8055070C);

}  // namespace orv::message_lib
