// The results of the conversion library. Every function returns 0 or one of these.
#pragma once

#include <cstdint>

#include "platform/error.h"

namespace orv::charset {

using CesErrorCode = int32_t;
using platform::ErrorCode;

inline constexpr CesErrorCode kErrBadArgument = ErrorCode(0x805C0001);
// No codec is bound, or it lacks the operation.
inline constexpr CesErrorCode kErrNoCodec = ErrorCode(0x805C0004);
// A handler said that its character takes no source units, or more than remain.
inline constexpr CesErrorCode kErrBadHandlerLength = ErrorCode(0x805C0005);
inline constexpr CesErrorCode kErrNoSource = ErrorCode(0x805C0010);
// The source ends inside a character or inside a unit.
inline constexpr CesErrorCode kErrTruncated = ErrorCode(0x805C0011);
// An illegal sequence, or a value above 0x7FFFFFFF.
inline constexpr CesErrorCode kErrMalformed = ErrorCode(0x805C0014);
// A surrogate, or an overlong UTF-8 form.
inline constexpr CesErrorCode kErrInvalidCharacter = ErrorCode(0x805C0015);
inline constexpr CesErrorCode kErrNoMapping = ErrorCode(0x805C0020);
// The character is beyond what the target form can hold.
inline constexpr CesErrorCode kErrOutOfRange = ErrorCode(0x805C0024);
inline constexpr CesErrorCode kErrNoBuffer = ErrorCode(0x805C0030);
inline constexpr CesErrorCode kErrBufferTooSmall = ErrorCode(0x805C0031);

// The account that a converter gives of one call.
struct UcsErrorRecord {
  uint8_t source_kind;       // Bytes in a source unit.
  uint8_t destination_kind;  // Bytes in an output unit.
  uint8_t reserved;
  // The last character read, which is the failed one after a failure, and its source units.
  uint8_t last_character_length;
  uint32_t last_character;
  CesErrorCode result;
  // Whether their output fitted or not; a character that ended the conversion is left out.
  uint32_t source_units_read;
  uint32_t output_units;
  uint32_t source_characters_read;
  uint32_t output_characters;
  // Up to the first character whose output did not fit.
  uint32_t source_characters_converted;
  uint32_t output_characters_written;

  friend bool operator==(const UcsErrorRecord&, const UcsErrorRecord&) = default;
};
static_assert(sizeof(UcsErrorRecord) == 36);

}  // namespace orv::charset
