/*
 * Splits a path into device and location by text alone, without asking the host. Parse() feeds
 * each component to Follow(), which appends it or, for "..", cuts the last one off.
 */
#include "platform/device_path.h"

#include <algorithm>

#include "platform/error.h"

namespace orv::platform {

int32_t DevicePath::Parse(const char* path) {
  if (path == nullptr) return kErrBadAddress;
  std::string_view rest(path);
  const size_t colon = rest.find_first_of(":/");
  // A colon after a slash names no device: "a/b:c" is refused.
  if (colon == std::string_view::npos || rest[colon] != ':') return kErrNoDevice;
  device_ = rest.substr(0, colon + 1);
  rest.remove_prefix(device_.size());
  length_ = 0;
  while (!rest.empty()) {
    if (const int32_t error = Follow(TakeComponent(rest))) return error;
  }
  return 0;
}

int32_t DevicePath::Follow(std::string_view component) {
  if (component.empty() || component == ".") return 0;
  if (component == "..") {
    if (length_ == 0) return kErrAccessDenied;
    length_ = location().rfind('/');
    return 0;
  }
  // Counts the slash too: with 24 bytes left, a component of 23 fits and one of 24 does not.
  if (component.size() >= location_.size() - length_) return kErrNameTooLong;
  location_[length_++] = '/';
  length_ += component.copy(&location_[length_], component.size());
  return 0;
}

std::string_view TakeComponent(std::string_view& path) {
  const std::string_view component = path.substr(0, path.find('/'));
  path.remove_prefix(std::min(path.size(), component.size() + 1));
  return component;
}

}  // namespace orv::platform
