#include "platform/app_manager.h"

#include <algorithm>
#include <atomic>

#include "platform/device_folder.h"
#include "platform/device_path.h"
#include "platform/seam.h"

namespace orv::platform {
namespace {

struct Area {
  const MountId id;
  const std::string_view device;
  const std::string_view folder;
  std::atomic<uint32_t> mounts = 0;
};

constinit Area areas[] = {
    {MountId::kAppData, "appdata0:", "appdata"},
    {MountId::kTemporary, "temp0:", "ur0/temp/scratch"},
    {MountId::kTemporaryAttach, "temp1:", "ur0/temp/attach"},
};

template <typename Field>
Area* FindArea(const Field Area::*field, Field value) {
  Area* area = std::find_if(std::begin(areas), std::end(areas),
                            [&](const Area& candidate) { return candidate.*field == value; });
  return area == std::end(areas) ? nullptr : area;
}

}  // namespace

int32_t Mount(MountId id, MountPath& path) {
  if (const int32_t error = InjectedError(Call::kMount, static_cast<int64_t>(id))) return error;
  Area* area = FindArea(&Area::id, id);
  if (area == nullptr) return kErrInvalidArgument;
  Descriptor folder;
  if (const int32_t error = OpenDeviceFolder(area->folder, true, folder)) return error;
  ++area->mounts;
  path = {};
  area->device.copy(path.data(), path.size() - 1);
  return 0;
}

int32_t Unmount(const MountPath& path) {
  if (const int32_t error = InjectedError(Call::kUnmount)) return error;
  Area* area = FindArea(&Area::device, std::string_view(path.data()));
  if (area == nullptr) return kErrNoDevice;
  for (uint32_t mounts = area->mounts; mounts > 0;) {
    if (area->mounts.compare_exchange_weak(mounts, mounts - 1)) return 0;
  }
  return kErrNoDevice;
}

std::string_view FolderOfDevice(std::string_view device) {
  if (device == "ur0:") return "ur0";
  if (device == "app0:") return "app0";
  const Area* area = FindArea(&Area::device, device);
  return area != nullptr && area->mounts > 0 ? area->folder : std::string_view();
}

int32_t ConvertPath(const char* path, std::span<char> converted) {
  DevicePath parsed;
  if (const int32_t error = parsed.Parse(path)) return error;
  const std::string_view device = parsed.device();
  const std::string_view location = parsed.location();
  if (device.size() + location.size() >= converted.size()) return kErrNameTooLong;
  char* end = std::copy(device.begin(), device.end(), converted.data());
  *std::copy(location.begin(), location.end(), end) = '\0';
  return 0;
}

}  // namespace orv::platform
