#pragma once

#include <array>
#include <string_view>

namespace orv::platform {

// The name of a kernel object: at most 31 characters are kept.
class ObjectName {
 public:
  constexpr ObjectName() = default;
  explicit ObjectName(const char* name) {
    if (name != nullptr) std::string_view(name).copy(text_.data(), text_.size() - 1);
  }

  const char* c_str() const { return text_.data(); }
  bool operator==(const ObjectName&) const = default;

 private:
  std::array<char, 32> text_ = {};
};

}  // namespace orv::platform
