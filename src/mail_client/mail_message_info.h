#pragma once

#include <array>
#include <cstdint>

#include "mail_client/wire/message_flags.h"

namespace orv::mail_client {

struct MailAddress {
  const char* address = nullptr;  // 8-bit.
  const char* name = nullptr;     // In the client encoding; null when there is none.
};

inline constexpr uint32_t kMaxAddressesPerList = 100;

// The summary of one stored message. Its texts belong to the client: in a reply they are valid
// while the callback runs, otherwise until the next mail call. A text that is empty is null, except
// for `uid` and `dateTime`.
struct MailMessageInfo {
  const char* uid = nullptr;
  const char* dateTime = nullptr;
  const char* fromAddress = nullptr;  // Null also when the sender cannot be parsed.
  const char* fromName = nullptr;     // In the client encoding.
  const char* subject = nullptr;      // In the client encoding.
  int32_t toCount = 0;                // -1 when the list cannot be read.
  uint32_t toStored = 0;              // Entries of `to` in use; one that cannot be parsed is null.
  std::array<MailAddress, kMaxAddressesPerList> to;
  int32_t ccCount = 0;
  uint32_t ccStored = 0;
  std::array<MailAddress, kMaxAddressesPerList> cc;
  const char* preview = nullptr;  // In the client encoding.
  uint32_t flags = 0;             // wire::kFlagSeen and the like.
  uint32_t size = 0;
  uint8_t attachment = 0;  // 1 when the message has one.

  // Only for the network-messages account. The texts are UTF-8.
  const char* groupId = nullptr;
  int32_t messageKind = 0;
  const char* titleId = nullptr;
  const char* communicationId = nullptr;
  const char* titleName = nullptr;
  const char* expiredDate = nullptr;
  const char* envelope = nullptr;
  const char* iconPath = nullptr;
};

}  // namespace orv::mail_client
