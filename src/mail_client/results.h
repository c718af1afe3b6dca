// The results of the mail service client's operations.
#pragma once

#include <cstdint>

namespace orv::mail_client {

inline constexpr int32_t kOk = 0;
// Success, but from what is stored: the server could not be reached.
inline constexpr int32_t kCacheOnly = 1;
// Success, but the text was cut to fit the caller's buffer.
inline constexpr int32_t kTextCut = 2;

inline constexpr int32_t kErrFailed = -1;
inline constexpr int32_t kErrBadAccount = -2;  // No such account or slot.
inline constexpr int32_t kErrBadSession = -3;
inline constexpr int32_t kErrEmptyText = -4;
inline constexpr int32_t kErrBadMessage = -5;  // Not the newest message handle.
inline constexpr int32_t kErrBadUid = -6;      // Missing, too long, or not in the store.
inline constexpr int32_t kErrBadIndex = -7;
inline constexpr int32_t kErrBadArgument = -8;
inline constexpr int32_t kErrBusy = -13;  // Another process holds the account.
inline constexpr int32_t kErrNoMemory = -15;
inline constexpr int32_t kErrArenaFull = -16;
inline constexpr int32_t kErrListFull = -17;

// What the service's results become.
inline constexpr int32_t kErrRejected = -18;
inline constexpr int32_t kErrService2 = -19;
inline constexpr int32_t kErrService3 = -20;
inline constexpr int32_t kErrService5 = -21;
inline constexpr int32_t kErrService6 = -22;
inline constexpr int32_t kErrFirstServerError = -100;  // The others count down from it, to -115.

// From MailApiGetText(), whose kErrFailed means only that the message has no text/plain part.
inline constexpr int32_t kErrNoTextPart = kErrFailed;
inline constexpr int32_t kErrTextUnreadable = -23;

}  // namespace orv::mail_client
