#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orv::platform {

// A path "device:name" or "device:/name", with ".", ".." and empty components worked out.
class DevicePath {
 public:
  // Fails for a text without a device, one that leads out of its device, and one that is too long.
  [[nodiscard]] int32_t Parse(const char* path);

  // With its colon. Points into the text that was parsed.
  std::string_view device() const { return device_; }
  // "/folder/name", or empty for the device itself.
  std::string_view location() const { return {location_.data(), length_}; }

 private:
  int32_t Follow(std::string_view component);

  std::string_view device_;
  std::array<char, 1024> location_;
  size_t length_ = 0;
};

// Takes the text up to the first "/" off `path`, and that slash too.
std::string_view TakeComponent(std::string_view& path);

}  // namespace orv::platform
