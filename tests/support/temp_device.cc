#include "support/temp_device.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace orv::test {
namespace {

std::vector<TempDevice*>& LiveDevices() {
  static std::vector<TempDevice*> devices;
  return devices;
}

void PointAtNewestDevice() {
  if (LiveDevices().empty()) {
    unsetenv("ORV_ROOT");
  } else {
    setenv("ORV_ROOT", Device().Path().c_str(), 1);
  }
}

}  // namespace

TempDevice::TempDevice() {
  std::string pattern = std::filesystem::temp_directory_path() / "orv-device-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  root_ = pattern;
  for (const char* folder : {"ur0", "app0", "appdata"}) {
    std::filesystem::create_directory(Path(folder));
  }
  LiveDevices().push_back(this);
  PointAtNewestDevice();
}

TempDevice::~TempDevice() {
  std::erase(LiveDevices(), this);
  PointAtNewestDevice();
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TempDevice::Path(std::string_view relative) const {
  return relative.empty() ? root_ : root_ / relative;
}

void TempDevice::Write(std::string_view relative, std::string_view contents) const {
  std::filesystem::create_directories(Path(relative).parent_path());
  std::ofstream file(Path(relative), std::ios::binary);
  if (!(file << contents).flush()) {
    throw std::runtime_error("cannot write " + Path(relative).string());
  }
}

std::string TempDevice::Read(std::string_view relative) const {
  std::ifstream file(Path(relative), std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + Path(relative).string());
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

bool TempDevice::Exists(std::string_view relative) const {
  return std::filesystem::exists(std::filesystem::symlink_status(Path(relative)));
}

void TempDevice::SignIn() const {
  const std::string address = kUserAddress;
  const size_t at = address.find('@');
  Write("profile.conf", "online_id=" + address.substr(0, at) +
                            "\ndomain=" + address.substr(at + 1) +
                            "\ncommunication_id=" + kCommunicationId + "\n");
}

void TempDevice::SignOut() const { std::filesystem::remove(Path("profile.conf")); }

TempDevice& Device() { return *LiveDevices().back(); }

}  // namespace orv::test
