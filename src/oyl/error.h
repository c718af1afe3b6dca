// The framework's error codes, and the holder in which operations return them.
#pragma once

#include <cstdint>

#include "platform/error.h"

namespace orv::oyl {

using platform::ErrorCode;

inline constexpr int32_t kErrThreadRunning = ErrorCode(0x80AF0020);
inline constexpr int32_t kErrThreadNotStarted = ErrorCode(0x80AF0040);
inline constexpr int32_t kErrThreadAlreadyStarted = ErrorCode(0x80AF0702);
inline constexpr int32_t kErrJobNotIdle = ErrorCode(0x80AF0901);
inline constexpr int32_t kErrNoWorker = ErrorCode(0x80AF0902);

// What kernel errors become.
inline constexpr int32_t kErrInvalidArgument = ErrorCode(0x80AF5002);
inline constexpr int32_t kErrNoMemory = ErrorCode(0x80AF5003);
inline constexpr int32_t kErrNotPermitted = ErrorCode(0x80AF5004);
inline constexpr int32_t kErrBadDescriptor = ErrorCode(0x80AF5021);
inline constexpr int32_t kErrNotFound = ErrorCode(0x80AF5022);
inline constexpr int32_t kErrTooManyFiles = ErrorCode(0x80AF5023);
inline constexpr int32_t kErrNoDevice = ErrorCode(0x80AF5024);
inline constexpr int32_t kErrAccessDenied = ErrorCode(0x80AF5025);
inline constexpr int32_t kErrExists = ErrorCode(0x80AF5026);
inline constexpr int32_t kErrNoSpace = ErrorCode(0x80AF5027);
inline constexpr int32_t kErrBusy = ErrorCode(0x80AF5041);

// The framework's code for a kernel error. A code without one passes unchanged.
int32_t MapKernelError(int32_t code);

// A result code: 0 for success, negative for failure.
class ResultHolder {
 public:
  constexpr ResultHolder() = default;
  constexpr explicit ResultHolder(int32_t code) : code_(code) {}

  constexpr int32_t Get() const { return code_; }
  constexpr void Set(int32_t code) { code_ = code; }
  constexpr bool ok() const { return code_ == 0; }

 private:
  int32_t code_ = 0;
};

}  // namespace orv::oyl
