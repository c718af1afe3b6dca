// What the application manager knows of the running application. Calls answer 0 for success and a
// code of error.h for failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/error.h"

namespace orv::platform {

// The application's parameter file. Here it holds "key=value" lines.
inline constexpr char kAppParameterFile[] = "app0:orv_sys/param.sfo";

// A comment names the key in the file.
enum class AppParameter {
  kCommunicationId = 7,  // communication_id
  kTitle = 10,           // title
};

// Gives `value` the NUL-terminated text of a parameter of the calling process, empty when the file
// lacks it. Answers kErrNoSpace for one that does not fit.
int32_t GetAppParameter(int32_t process_id, AppParameter parameter, std::span<char> value);

// Describes how the application was launched, to a caller built for `version`. Here nothing sets
// one launch apart from another, so the description is all zero.
int32_t QueryAppInfo(std::span<std::byte> info, uint32_t version);

}  // namespace orv::platform
