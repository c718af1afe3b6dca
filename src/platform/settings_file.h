// Small files of "key=value" lines. For the platform layer's own use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/descriptor.h"

namespace orv::platform {

inline constexpr size_t kMaxSettingsSize = 4096;
// The byte beyond the limit shows that a text is too long.
using SettingsBuffer = std::array<char, kMaxSettingsSize + 1>;

// Reads the file `name` of `folder` into `buffer` and points `text` at it. Follows no link. Answers
// kErrNoSpace when the file is too long. A failure leaves `text` alone.
int32_t ReadSettingsText(const Descriptor& folder, const char* name, SettingsBuffer& buffer,
                         std::string_view& text);

struct Setting {
  std::string_view key;
  std::span<char> value;  // Receives a NUL-terminated text; left alone when the file lacks the key.
};

// Reads the file `name` of `folder`, ignoring other keys and lines, and white space around keys and
// values. Answers kErrNoSpace when the file or a wanted value is too long.
int32_t ReadSettings(const Descriptor& folder, const char* name, std::span<const Setting> settings);

}  // namespace orv::platform
