// The system registry: named values under key paths. They are the lines "<key>/<name>=<value>" of
// the file registry.conf in the device folder. A value that was never written is the integer 0.
// Calls answer 0 or a code of error.h, and may come from any thread or process.
#pragma once

#include <cstdint>

#include "platform/error.h"

namespace orv::platform {

enum class RegistryType : uint16_t {
  kInteger = 0,  // A decimal number of 32 bits.
  kText = 1,     // Anything else.
};

[[nodiscard]] int32_t GetRegistryType(const char* key, const char* name, RegistryType& type);

// These answer kErrInvalidArgument for a value of another type. A failure changes nothing.
[[nodiscard]] int32_t ReadRegistryInteger(const char* key, const char* name, int32_t& value);
[[nodiscard]] int32_t WriteRegistryInteger(const char* key, const char* name, int32_t value);

}  // namespace orv::platform
