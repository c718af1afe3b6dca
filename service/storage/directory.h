#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/descriptor.h"

namespace orv::service {

// The largest message that the service takes; it holds one at a time in memory.
inline constexpr size_t kMaxMessageSize = size_t{128} << 20;

// An open directory of the device folder. Every `name` is one entry of it, and no link is followed.
// What is made is private to its owner. An operation that fails throws Failure.
class Directory {
 public:
  static Directory DeviceRoot();

  // The path from the device folder.
  std::string PathOf(std::string_view name) const { return path_ + std::string(name); }

  // Empty when there is no such directory.
  std::optional<Directory> Find(const std::string& name) const;
  // Opens the directory at the end of `relative`, making those that are missing on the way.
  Directory Make(std::string_view relative) const;

  // In no order, without "." and "..".
  std::vector<std::string> Entries() const;
  bool Has(const std::string& name) const;

  std::string Read(const std::string& name, size_t max_size = kMaxMessageSize) const;
  // Replaces the file in one step: nobody ever sees a part of `contents`. With `durable`, the file
  // is on the disk when this returns.
  void Write(const std::string& name, std::string_view contents, bool durable = false) const;

  // Refuses to replace an entry.
  void Rename(const std::string& from, const std::string& to) const;
  // Removes a file, or a directory with all that it holds. One that is not there is no failure.
  void Remove(const std::string& name) const;

 private:
  Directory(platform::Descriptor descriptor, std::string path)
      : descriptor_(std::move(descriptor)), path_(std::move(path)) {}

  [[noreturn]] void Fail(std::string_view name) const;

  platform::Descriptor descriptor_;
  std::string path_;  // Empty, or ends in "/".
};

}  // namespace orv::service
