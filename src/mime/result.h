// What the operations of the MIME library answer. Success is 1, not 0.
#pragma once

#include <cstdint>

namespace orv::mime {

inline constexpr int32_t kOk = 1;

inline constexpr int32_t kErrFailed = -1;       // A file error, bad header data, or not found.
inline constexpr int32_t kErrUnsupported = -2;  // This transfer encoding or pair of charsets.
inline constexpr int32_t kErrOutputFull = -3;   // A write took less than it was given.
inline constexpr int32_t kErrNullOutput = -5;
inline constexpr int32_t kErrNoBuffer = -6;  // A memory destination without capacity or buffer.
inline constexpr int32_t kErrInvalid = -7;   // A bad argument, or data that cannot be decoded.
inline constexpr int32_t kErrEmptySource = -8;
inline constexpr int32_t kErrNullSource = -9;
inline constexpr int32_t kErrNullDestination = -10;
inline constexpr int32_t kErrNoPart = -11;
inline constexpr int32_t kErrNoField = -12;  // Or no such parameter.
inline constexpr int32_t kErrNoAddress = -13;
inline constexpr int32_t kErrUnknownContentType = -14;
inline constexpr int32_t kErrUnusablePart = -15;  // For its encoding, content type or charset.
inline constexpr int32_t kErrPartDecoding = -17;
inline constexpr int32_t kErrNoClosingDelimiter = -18;
inline constexpr int32_t kErrNoContentType = -19;
inline constexpr int32_t kErrNoDisplayName = -20;
inline constexpr int32_t kErrUnconvertible = -21;
inline constexpr int32_t kErrOutputIncomplete = -22;  // The destination holds what fitted.
inline constexpr int32_t kErrNoMemory = -100;

}  // namespace orv::mime
