// The application manager (OrvAppMgrUser): the areas that an application can mount.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/error.h"

namespace orv::platform {

enum class MountId {
  kAppData = 102,          // "appdata0:", the folder appdata/
  kTemporary = 200,        // "temp0:", the folder ur0/temp/scratch/
  kTemporaryAttach = 201,  // "temp1:", the folder ur0/temp/attach/
};

// A device name with its colon, NUL-terminated. A file name may follow with or without a "/".
using MountPath = std::array<char, 16>;

// Makes the area's device usable, creating its folder if need be, and writes its path. Mounts are
// counted: the device stays until each has been undone. A failure leaves `path` alone.
[[nodiscard]] int32_t Mount(MountId id, MountPath& path);
int32_t Unmount(const MountPath& path);

// The folder, relative to the device folder, of `device` ("ur0:"). Empty when there is no such
// device or it is not mounted.
std::string_view FolderOfDevice(std::string_view device);

// Writes the one spelling that all names of a file share: "device:/folder/name", without "." and
// "..". Fails for a text that is no device path, leaves its device or does not fit.
[[nodiscard]] int32_t ConvertPath(const char* path, std::span<char> converted);

}  // namespace orv::platform
