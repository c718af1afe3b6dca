#include "platform/app_parameters.h"

#include <algorithm>

#include "platform/device_folder.h"
#include "platform/seam.h"
#include "platform/settings_file.h"
#include "platform/thread_manager.h"

namespace orv::platform {

int32_t GetAppParameter(int32_t process_id, AppParameter parameter, std::span<char> value) {
  if (const int32_t error = InjectedError(Call::kAppParam, static_cast<int64_t>(parameter))) {
    return error;
  }
  if (process_id != CurrentProcessId()) return kErrUnknownId;
  if (value.empty()) return kErrNoSpace;
  ResolvedPath file;
  if (const int32_t error = ResolveDevicePath(kAppParameterFile, file)) return error;
  value[0] = '\0';
  const Setting setting = {parameter == AppParameter::kTitle ? "title" : "communication_id", value};
  return ReadSettings(file.folder, file.name, {&setting, 1});
}

int32_t QueryAppInfo(std::span<std::byte> info, uint32_t /*version*/) {
  std::fill(info.begin(), info.end(), std::byte{0});
  return 0;
}

}  // namespace orv::platform
