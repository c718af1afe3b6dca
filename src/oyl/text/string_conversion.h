// Conversion between the framework's UTF-8 and UTF-16 strings.
#pragma once

#include <cstdint>

#include "oyl/error.h"
#include "oyl/text/oyl_string.h"

namespace orv::oyl {

// Tolerance flags. A fault that is tolerated ends the text; any other makes all of it empty.
inline constexpr uint32_t kTolerateInvalidCharacter = 2;
inline constexpr uint32_t kTolerateOutOfRange = 4;
inline constexpr uint32_t kTolerateMalformed = 8;
inline constexpr uint32_t kTolerateTruncated = 16;

inline constexpr int32_t kErrNullText = -1;

// Each gives `target` the NUL-terminated `text` in the other form and returns its length in units.
// A null `text` or `target` answers kErrNullText and a full heap kErrNoMemory; both leave the
// target empty.
int32_t Utf8ToWStringEx(const char* text, OylWString* target, uint32_t tolerance);
int32_t Utf16ToStringEx(const char16_t* text, OylString* target, uint32_t tolerance);

inline int32_t Utf8ToWString(const char* text, OylWString* target) {
  return Utf8ToWStringEx(text, target, 0);
}
inline int32_t WStringToString(const OylWString& text, OylString* target) {
  return Utf16ToStringEx(text.c_str(), target, 0);
}

}  // namespace orv::oyl
