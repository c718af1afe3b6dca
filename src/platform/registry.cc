#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/device_folder.h"
#include "platform/seam.h"
#include "platform/settings_file.h"
#include "platform/system_call.h"

namespace orv::platform {
namespace {

constexpr char kFileName[] = "registry.conf";
constexpr char kNewFileName[] = "registry.conf.new";

// The file's text and one value's line in it. Other users of the registry wait while it lives.
class LockedValue {
 public:
  int32_t Load(const char* key, const char* name) {
    if (const int32_t error = InjectedError(Call::kRegistry)) return error;
    const int length = std::snprintf(label_.data(), label_.size(), "%s/%s=", key, name);
    if (static_cast<size_t>(length) >= label_.size()) return kErrNameTooLong;
    if (const int32_t error = LockFolder()) return error;
    if (const int32_t error = ReadText()) return error;
    FindLine();
    return 0;
  }

  // Empty for a value of another type.
  std::optional<int32_t> Integer() const {
    if (line_.empty()) return 0;
    const std::string_view digits = line_.substr(label().size());
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
    if (error != std::errc() || end != digits.end()) return std::nullopt;
    return value;
  }

  // A new file takes the old one's place, so that no reader sees it half-written.
  int32_t Store(int32_t value) const {
    const std::string_view before(text_.begin(), line_.begin());
    const std::string_view after(line_.end(), text_.end());
    const char* opening = before.empty() || before.ends_with('\n') ? "" : "\n";
    SettingsBuffer text;
    const int size =
        std::snprintf(text.data(), text.size(), "%.*s%s%s%d%s%.*s", static_cast<int>(before.size()),
                      before.data(), opening, label_.data(), value, after.empty() ? "\n" : "",
                      static_cast<int>(after.size()), after.data());
    if (static_cast<size_t>(size) > kMaxSettingsSize) return kErrNoSpace;

    const Descriptor file(openat(folder_.get(), kNewFileName,
                                 O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                                 S_IRUSR | S_IWUSR));
    if (!file) return ErrorFromErrno(errno);
    const ssize_t written = write(file.get(), text.data(), size);
    if (written != size) return written < 0 ? ErrorFromErrno(errno) : kErrNoSpace;
    if (fsync(file.get()) != 0 ||
        renameat(folder_.get(), kNewFileName, folder_.get(), kFileName) != 0) {
      return ErrorFromErrno(errno);
    }
    return 0;
  }

 private:
  int32_t LockFolder() {
    Descriptor root;
    if (const int32_t error = OpenDeviceFolder("", false, root)) return error;
    folder_ = Descriptor(openat(root.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder_) return ErrorFromErrno(errno);
    return SystemCall([&] { return flock(folder_.get(), LOCK_EX); });
  }

  int32_t ReadText() {
    const int32_t error = ReadSettingsText(folder_, kFileName, buffer_, text_);
    return error == kErrNotFound ? 0 : error;
  }

  // Leaves an empty line at the end of the text when the value has none.
  void FindLine() {
    std::string_view rest = text_;
    while (!rest.empty() && !rest.starts_with(label())) {
      rest.remove_prefix(std::min(rest.find('\n'), rest.size() - 1) + 1);
    }
    line_ = rest.substr(0, rest.find_first_of("\r\n"));
  }

  std::string_view label() const { return label_.data(); }

  Descriptor folder_;
  std::array<char, 256> label_ = {};
  SettingsBuffer buffer_ = {};
  std::string_view text_{buffer_.data(), 0};
  std::string_view line_;
};

}  // namespace

int32_t GetRegistryType(const char* key, const char* name, RegistryType& type) {
  LockedValue stored;
  if (const int32_t error = stored.Load(key, name)) return error;
  type = stored.Integer() ? RegistryType::kInteger : RegistryType::kText;
  return 0;
}

int32_t ReadRegistryInteger(const char* key, const char* name, int32_t& value) {
  LockedValue stored;
  if (const int32_t error = stored.Load(key, name)) return error;
  const std::optional<int32_t> integer = stored.Integer();
  if (!integer) return kErrInvalidArgument;
  value = *integer;
  return 0;
}

int32_t WriteRegistryInteger(const char* key, const char* name, int32_t value) {
  LockedValue stored;
  if (const int32_t error = stored.Load(key, name)) return error;
  return stored.Integer() ? stored.Store(value) : kErrInvalidArgument;
}

}  // namespace orv::platform
