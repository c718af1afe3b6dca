// Thin wrappers over the platform's user-lookup facility. All but the first three answer
// kErrLookupNotInitialized unless it runs. Starting and ending it must not overlap with other
// calls.
#pragma once

#include <cstdint>

#include "platform/user_lookup.h"

namespace orv::message_lib {

// Where the facility gets its working memory.
enum class LookupMode : uint32_t { kDefault = 0, kArea = 1, kWorkSize = 2 };

// `area` and `area_size` serve LookupMode::kArea, the other two LookupMode::kWorkSize. A failure
// leaves the facility stopped.
[[nodiscard]] int32_t ZqUtilInit(LookupMode mode, void* area, uint32_t area_size,
                                 uint32_t work_size, uint32_t parameter);
[[nodiscard]] int32_t ZqUtilInitWithParam(uint32_t work_size, uint32_t parameter);
// Gives `state`, unless null, platform::kLookupInitialized or 0. Answers 0.
int32_t ZqUtilQueryState(int32_t* state);
int32_t ZqUtilTerm();

// Answers the handle of a context in which `user` asks.
[[nodiscard]] int32_t ZqUtilCreateContext(const platform::OnlineIdRecord* user);
int32_t ZqUtilDestroyContext(int32_t context);

// Answers the id of a new request.
[[nodiscard]] int32_t ZqUtilCreateRequest(int32_t context);
int32_t ZqUtilDeleteRequest(int32_t request);

[[nodiscard]] int32_t ZqUtilLookup(int32_t request, const platform::OnlineIdField& online_id,
                                   platform::UserId& user_id);

}  // namespace orv::message_lib
