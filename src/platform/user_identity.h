// The network platform: who is signed in, and what is registered for the application.
//
// Calls answer 0 for success and a negative code for failure, which leaves their outputs alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/error.h"
#include "platform/profile.h"

namespace orv::platform {

// Names a user. Callers pass it on without looking inside.
struct OnlineIdRecord {
  Profile profile;
};

// Answers kErrNotFound when nobody is signed in.
[[nodiscard]] int32_t GetOwnOnlineId(OnlineIdRecord& user);

// These two always set `size` to the bytes that their output takes, and write it unless `out` is
// empty. An `out` that is too small answers kErrNoSpace.
[[nodiscard]] int32_t OnlineIdToAddressRecord(const OnlineIdRecord& user, std::span<std::byte> out,
                                              size_t& size);
// "online_id@domain" with its terminator.
[[nodiscard]] int32_t AddressRecordToText(std::span<const std::byte> record, std::span<char> out,
                                          size_t& size);

// Names an application among those that exchange messages. As text: "DEMO00001_00".
struct CommunicationId {
  std::array<char, 10> name = {};  // Nine characters, NUL-terminated.
  uint8_t number = 0;
  uint8_t padding = 0;
};
static_assert(sizeof(CommunicationId) == 12);

// Reads as much of the text form as there is; the rest is zero.
CommunicationId ParseCommunicationId(const char* text);

// Answers kErrNotFound when nobody is signed in or the profile names none.
[[nodiscard]] int32_t GetRegisteredCommunicationId(CommunicationId& id);

}  // namespace orv::platform
