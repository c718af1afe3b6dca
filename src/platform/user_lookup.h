// The user-lookup facility, which finds the user id that belongs to an online id. Here the id is
// derived from the name, so nothing is asked of a network.
//
// Any thread may call. Calls answer 0, or an id above 0, for success and a negative code for
// failure. Only a few registrations, contexts and requests can exist at a time.
#pragma once

#include <array>
#include <cstdint>

#include "platform/error.h"
#include "platform/user_identity.h"

namespace orv::platform {

inline constexpr int32_t kErrLookupAlreadyRegistered = ErrorCode(0x80550715);

// Zero-filled; a name of full length has no terminator. What follows an at sign is ignored.
using OnlineIdField = std::array<char, 20>;
using UserId = std::array<uint8_t, 36>;

// The facility keeps this word for its user, who sets it once every step has been started.
inline constexpr int32_t kLookupInitialized = 1;
int32_t LookupState();
void SetLookupState(int32_t state);

// The three ways to give the facility its working memory. Here it uses none of it.
[[nodiscard]] int32_t SetUpLookupWithDefaults();
[[nodiscard]] int32_t SetUpLookupInArea(void* area, uint32_t size);
[[nodiscard]] int32_t SetUpLookupWithWorkSize(uint32_t size, uint32_t parameter);
// Undoes the set-up.
void ReleaseLookupMemory();

// The steps by which the facility starts, in their order. Each needs the one before it, and the
// first needs the set-up.
enum class LookupStep { kUsers = 1, kContexts = 2, kRequests = 3 };
[[nodiscard]] int32_t StartLookupStep(LookupStep step);
// Also stops the later steps, and forgets what they held.
void StopLookupStep(LookupStep step);

// Answers the registration's id, or kErrLookupAlreadyRegistered.
[[nodiscard]] int32_t RegisterLookupUser(const OnlineIdRecord& user);
// The id 0, which stands for somebody else's registration, releases nothing.
int32_t ReleaseLookupUser(int32_t registration);

struct LookupContextRecord {
  int32_t context = 0;
  int32_t registration = 0;
};

[[nodiscard]] int32_t CreateLookupContext(int32_t registration);
[[nodiscard]] int32_t GetLookupContextRecord(int32_t context, LookupContextRecord& record);
int32_t DeleteLookupContext(int32_t context);

[[nodiscard]] int32_t CreateLookupRequest(const LookupContextRecord& record);
int32_t DeleteLookupRequest(int32_t request);

// Answers kErrNotFound for an empty name. A failure leaves `id` alone.
[[nodiscard]] int32_t LookUpUserId(int32_t request, const OnlineIdField& name, UserId& id);

}  // namespace orv::platform
