#include "platform/profile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "platform/device_folder.h"
#include "platform/system_call.h"

namespace orv::platform {
namespace {

constexpr size_t kMaxProfileSize = 4096;

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r";
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(kSpace)));
  return text.substr(0, text.find_last_not_of(kSpace) + 1);
}

// Empty for a key that the profile does not have.
std::span<char> FieldOf(Profile& profile, std::string_view key) {
  if (key == "online_id") return profile.online_id;
  if (key == "domain") return profile.domain;
  if (key == "communication_id") return profile.communication_id;
  return {};
}

// False when the line's value is too long for its field.
bool ReadLine(std::string_view line, Profile& profile) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return true;
  const std::span<char> field = FieldOf(profile, Trim(line.substr(0, equals)));
  const std::string_view value = Trim(line.substr(equals + 1));
  if (field.empty()) return true;
  if (value.size() >= field.size()) return false;
  field[value.copy(field.data(), value.size())] = '\0';
  return true;
}

}  // namespace

std::optional<Profile> ReadProfile() {
  Descriptor root;
  if (OpenDeviceFolder("", false, root) != 0) return std::nullopt;
  const Descriptor file(
      SystemCall([&] { return openat(root.get(), "profile.conf", O_RDONLY | O_CLOEXEC); }));
  if (!file) return std::nullopt;
  char contents[kMaxProfileSize + 1];
  const ssize_t size = SystemCall([&] { return read(file.get(), contents, sizeof contents); });
  if (size < 0 || static_cast<size_t>(size) > kMaxProfileSize) return std::nullopt;

  Profile profile;
  for (std::string_view rest(contents, size); !rest.empty();) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    if (!ReadLine(line, profile)) return std::nullopt;
  }
  if (profile.online_id[0] == '\0' || profile.domain[0] == '\0') return std::nullopt;
  return profile;
}

int32_t QuerySignIn() { return ReadProfile() ? kSignedIn : 0; }

}  // namespace orv::platform
