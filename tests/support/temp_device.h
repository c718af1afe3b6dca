#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orv::test {

// A fresh device folder, with ur0/, app0/ and appdata/ and nobody signed in. ORV_ROOT names it
// while the object lives. Paths are relative to the folder, as in "ur0/mail/cache".
class TempDevice {
 public:
  TempDevice();
  TempDevice(const TempDevice&) = delete;
  TempDevice& operator=(const TempDevice&) = delete;
  ~TempDevice();

  std::filesystem::path Path(std::string_view relative = {}) const;

  // Creates the folders on the way.
  void Write(std::string_view relative, std::string_view contents) const;
  // Throws when the file cannot be read.
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;

  // Writes the profile of kUserAddress and kCommunicationId.
  void SignIn() const;
  void SignOut() const;

 private:
  std::filesystem::path root_;
};

inline constexpr char kUserAddress[] = "alice@example.net";
inline constexpr char kCommunicationId[] = "DEMO00001_00";

// The newest TempDevice that lives. The tests' main() makes one for each test.
TempDevice& Device();

}  // namespace orv::test
