#include "platform/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/system_call.h"

namespace orv::platform {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r";
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(kSpace)));
  return text.substr(0, text.find_last_not_of(kSpace) + 1);
}

// False when the line's value is too long for its setting.
bool ReadLine(std::string_view line, std::span<const Setting> settings) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return true;
  const std::string_view key = Trim(line.substr(0, equals));
  const std::string_view value = Trim(line.substr(equals + 1));
  for (const Setting& setting : settings) {
    if (setting.key != key) continue;
    if (value.size() >= setting.value.size()) return false;
    setting.value[value.copy(setting.value.data(), value.size())] = '\0';
  }
  return true;
}

}  // namespace

int32_t ReadSettingsText(const Descriptor& folder, const char* name, SettingsBuffer& buffer,
                         std::string_view& text) {
  // O_NONBLOCK keeps a FIFO from holding the caller up.
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  const int fd = SystemCall([&] { return openat(folder.get(), name, kFlags); });
  if (fd < 0) return fd;
  const Descriptor file(fd);
  const ssize_t size = SystemCall([&] { return read(file.get(), buffer.data(), buffer.size()); });
  if (size < 0) return static_cast<int32_t>(size);
  if (static_cast<size_t>(size) > kMaxSettingsSize) return kErrNoSpace;
  text = std::string_view(buffer.data(), size);
  return 0;
}

int32_t ReadSettings(const Descriptor& folder, const char* name,
                     std::span<const Setting> settings) {
  SettingsBuffer buffer;
  std::string_view rest;
  if (const int32_t error = ReadSettingsText(folder, name, buffer, rest)) return error;
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    if (!ReadLine(line, settings)) return kErrNoSpace;
  }
  return 0;
}

}  // namespace orv::platform
