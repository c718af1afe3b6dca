// The flag bits of a message, on the wire and in a MailMessageInfo.
#pragma once

#include <cstdint>

namespace orv::mail_client::wire {

// Seen and Deleted have columns of their own in the store. The others are the characters 1 to 5 of
// its Flags text, counted from 0, in this order.
inline constexpr uint32_t kFlagSeen = 0x02;
inline constexpr uint32_t kFlagFlagged = 0x04;
inline constexpr uint32_t kFlagDeleted = 0x08;
inline constexpr uint32_t kFlagAnswered = 0x10;
inline constexpr uint32_t kFlagForwarded = 0x20;
inline constexpr uint32_t kFlagDraft = 0x40;
inline constexpr uint32_t kFlagAttachmentUsed = 0x80;

// Bit 0x01 is never sent.
inline constexpr uint32_t kAllFlags = 0xFE;

}  // namespace orv::mail_client::wire
