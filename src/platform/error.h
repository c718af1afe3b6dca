// The results of platform calls: 0 or more for success, one of these codes for failure.
#pragma once

#include <cstdint>

namespace orv::platform {

// Error codes are written as bit patterns and handled as negative numbers.
constexpr int32_t ErrorCode(uint32_t bits) { return static_cast<int32_t>(bits); }

// Files and devices.
inline constexpr int32_t kErrNotFound = ErrorCode(0x80010002);
inline constexpr int32_t kErrIo = ErrorCode(0x80010005);
inline constexpr int32_t kErrBadDescriptor = ErrorCode(0x80010009);
inline constexpr int32_t kErrNoMemory = ErrorCode(0x8001000C);
inline constexpr int32_t kErrAccessDenied = ErrorCode(0x8001000D);
inline constexpr int32_t kErrBadAddress = ErrorCode(0x8001000E);
inline constexpr int32_t kErrBusy = ErrorCode(0x80010010);
inline constexpr int32_t kErrExists = ErrorCode(0x80010011);
inline constexpr int32_t kErrNoDevice = ErrorCode(0x80010013);
inline constexpr int32_t kErrInvalidArgument = ErrorCode(0x80010016);
inline constexpr int32_t kErrTooManyFiles = ErrorCode(0x80010018);
inline constexpr int32_t kErrNoSpace = ErrorCode(0x8001001C);
inline constexpr int32_t kErrReadOnly = ErrorCode(0x8001001E);
inline constexpr int32_t kErrNotSupported = ErrorCode(0x80010030);
inline constexpr int32_t kErrNameTooLong = ErrorCode(0x8001005B);
inline constexpr int32_t kErrFileLocked = ErrorCode(0x8002A005);

// Kernel objects.
inline constexpr int32_t kErrUnknownId = ErrorCode(0x80020005);
inline constexpr int32_t kErrTooManyObjects = ErrorCode(0x8002710B);
inline constexpr int32_t kErrWaitTimeout = ErrorCode(0x80028005);
inline constexpr int32_t kErrWrongThreadState = ErrorCode(0x80028028);
inline constexpr int32_t kErrSemaphoreOverflow = ErrorCode(0x80028103);
inline constexpr int32_t kErrNotOwner = ErrorCode(0x80028145);

// Inter-process calls.
inline constexpr int32_t kErrIpcNotConnected = ErrorCode(0x80020505);
inline constexpr int32_t kErrIpcProtocol = ErrorCode(0x80020506);
inline constexpr int32_t kErrIpcStillInUse = ErrorCode(0x8002050A);
inline constexpr int32_t kErrIpcWaitInterrupted = ErrorCode(0x8002051A);

// The code for an errno value.
int32_t ErrorFromErrno(int error);

}  // namespace orv::platform
