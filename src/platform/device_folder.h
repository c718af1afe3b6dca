// The folder that stands for the device, named by the environment variable ORV_ROOT. For the
// platform layer's own use; the layers above it see only device paths.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/descriptor.h"

namespace orv::platform {

// The value of ORV_ROOT. When it is not set: null, after saying so on standard error.
const char* DeviceRoot();

// Opens the folder `relative` of the device folder (empty for that folder itself), for use as the
// base of the *at() calls. With `create`, makes the folders that are missing below the root.
int32_t OpenDeviceFolder(std::string_view relative, bool create, Descriptor& folder);

// Where a device path leads: an open folder and a name in it ("." for the device itself).
struct ResolvedPath {
  Descriptor folder;
  char name[256] = {};
};

// Follows no link, and refuses a path that would leave its device.
int32_t ResolveDevicePath(const char* path, ResolvedPath& resolved);

}  // namespace orv::platform
