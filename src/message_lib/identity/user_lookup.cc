#include "message_lib/identity/user_lookup.h"

#include <initializer_list>

#include "message_lib/error.h"

namespace orv::message_lib {
namespace {

using platform::LookupStep;

bool IsInitialized() { return platform::LookupState() == platform::kLookupInitialized; }

int32_t SetUp(LookupMode mode, void* area, uint32_t area_size, uint32_t work_size,
              uint32_t parameter) {
  switch (mode) {
    case LookupMode::kDefault:
      return platform::SetUpLookupWithDefaults();
    case LookupMode::kArea:
      return platform::SetUpLookupInArea(area, area_size);
    case LookupMode::kWorkSize:
      return platform::SetUpLookupWithWorkSize(work_size, parameter);
  }
  return kErrLookupUnknownMode;
}

void StopAllSteps() { platform::StopLookupStep(LookupStep::kUsers); }

}  // namespace

int32_t ZqUtilInit(LookupMode mode, void* area, uint32_t area_size, uint32_t work_size,
                   uint32_t parameter) {
  if (IsInitialized()) return kErrLookupAlreadyInitialized;
  if (const int32_t error = SetUp(mode, area, area_size, work_size, parameter); error < 0) {
    return error;
  }
  for (const LookupStep step : {LookupStep::kUsers, LookupStep::kContexts, LookupStep::kRequests}) {
    if (const int32_t error = platform::StartLookupStep(step); error < 0) {
      StopAllSteps();
      return error;
    }
  }
  platform::SetLookupState(platform::kLookupInitialized);
  return 0;
}

int32_t ZqUtilInitWithParam(uint32_t work_size, uint32_t parameter) {
  return ZqUtilInit(LookupMode::kWorkSize, nullptr, 0, work_size, parameter);
}

int32_t ZqUtilQueryState(int32_t* state) {
  if (state != nullptr) *state = platform::LookupState();
  return 0;
}

int32_t ZqUtilTerm() {
  if (!IsInitialized()) return kErrLookupNotInitialized;
  StopAllSteps();
  platform::ReleaseLookupMemory();
  platform::SetLookupState(0);
  return 0;
}

int32_t ZqUtilCreateContext(const platform::OnlineIdRecord* user) {
  if (!IsInitialized()) return kErrLookupNotInitialized;
  if (user == nullptr) return kErrLookupNoOnlineId;
  int32_t registration = platform::RegisterLookupUser(*user);
  if (registration == platform::kErrLookupAlreadyRegistered) registration = 0;
  if (registration < 0) return registration;
  const int32_t context = platform::CreateLookupContext(registration);
  if (context < 0) platform::ReleaseLookupUser(registration);
  return context;
}

int32_t ZqUtilDestroyContext(int32_t context) {
  if (!IsInitialized()) return kErrLookupNotInitialized;
  platform::LookupContextRecord record;
  if (platform::GetLookupContextRecord(context, record) == 0) {
    platform::ReleaseLookupUser(record.registration);
  }
  return platform::DeleteLookupContext(context);
}

int32_t ZqUtilCreateRequest(int32_t context) {
  if (!IsInitialized()) return kErrLookupNotInitialized;
  platform::LookupContextRecord record;
  if (platform::GetLookupContextRecord(context, record) != 0) return kErrLookupNoContext;
  return platform::CreateLookupRequest(record);
}

int32_t ZqUtilDeleteRequest(int32_t request) {
  return IsInitialized() ? platform::DeleteLookupRequest(request) : kErrLookupNotInitialized;
}

int32_t ZqUtilLookup(int32_t request, const platform::OnlineIdField& online_id,
                     platform::UserId& user_id) {
  return IsInitialized() ? platform::LookUpUserId(request, online_id, user_id)
                         : kErrLookupNotInitialized;
}

}  // namespace orv::message_lib
