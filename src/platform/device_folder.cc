/*
 * Turns a device path into an open folder and a name in it, for use with the *at() calls.
 * ResolveDevicePath() has DevicePath work out the text, opens the device's folder under ORV_ROOT,
 * then goes down one component at a time without following links. The last component stays
 * unopened, so the caller's own call decides how to treat a link there.
 */
#include "platform/device_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/app_manager.h"
#include "platform/device_path.h"
#include "platform/kernel.h"
#include "platform/system_call.h"

namespace orv::platform {
namespace {

constexpr int kBaseFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

bool CopyName(std::string_view name, std::span<char> copy) {
  // One byte is kept for the final zero: 255 bytes fit a copy of 256, 256 do not.
  if (name.size() >= copy.size()) return false;
  copy[name.copy(copy.data(), name.size())] = '\0';
  return true;
}

int32_t OpenBase(int parent, const char* name, int flags, Descriptor& folder) {
  const int fd = SystemCall([&] { return openat(parent, name, kBaseFlags | flags); });
  if (fd < 0) return fd;
  folder = Descriptor(fd);
  return 0;
}

bool IsLink(const Descriptor& folder, const char* name) {
  struct stat status;
  return fstatat(folder.get(), name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

// Replaces `folder` with its sub-folder `component`, which must not be a link.
int32_t Descend(Descriptor& folder, std::string_view component) {
  char name[NAME_MAX + 1];
  if (!CopyName(component, name)) return kErrNameTooLong;
  const int32_t error = OpenBase(folder.get(), name, O_NOFOLLOW, folder);
  // A link fails here with ENOTDIR, just like a missing folder. OpenBase() leaves `folder` alone
  // on failure, so the name can still be looked up in it to tell the two apart.
  return error == kErrNotFound && IsLink(folder, name) ? kErrAccessDenied : error;
}

int32_t CreateAndOpen(const char* root, std::string_view relative, Descriptor& folder) {
  int32_t error = OpenBase(AT_FDCWD, root, 0, folder);
  while (error == 0 && !relative.empty()) {
    char name[NAME_MAX + 1];
    if (!CopyName(TakeComponent(relative), name)) return kErrNameTooLong;
    // A folder that exists already is fine; if the name is something else, the open below fails.
    if (mkdirat(folder.get(), name, S_IRWXU) != 0 && errno != EEXIST) return ErrorFromErrno(errno);
    error = OpenBase(folder.get(), name, 0, folder);
  }
  return error;
}

}  // namespace

const char* DeviceRoot() {
  const char* root = getenv("ORV_ROOT");
  if (root != nullptr && *root != '\0') return root;
  DebugPrint("ORV_ROOT is not set: it must name the device folder.\n");
  return nullptr;
}

int32_t OpenDeviceFolder(std::string_view relative, bool create, Descriptor& folder) {
  const char* root = DeviceRoot();
  if (root == nullptr) return kErrNoDevice;
  if (create) return CreateAndOpen(root, relative, folder);
  char path[PATH_MAX];
  const int length = snprintf(path, sizeof path, "%s/%.*s", root, static_cast<int>(relative.size()),
                              relative.data());
  // snprintf() answers the length it needed, so PATH_MAX or more means that the path was cut.
  return length < PATH_MAX ? OpenBase(AT_FDCWD, path, 0, folder) : kErrNameTooLong;
}

int32_t ResolveDevicePath(const char* path, ResolvedPath& resolved) {
  DevicePath parsed;
  if (const int32_t error = parsed.Parse(path)) return error;
  const std::string_view device_folder = FolderOfDevice(parsed.device());
  if (device_folder.empty()) return kErrNoDevice;
  if (const int32_t error = OpenDeviceFolder(device_folder, false, resolved.folder)) return error;

  // "/a/b" becomes "a/b": the loop enters "a" and stops with "b" as the name. An empty location
  // gives ".", and no folder is entered.
  std::string_view rest = parsed.location().empty() ? "." : parsed.location().substr(1);
  std::string_view component = TakeComponent(rest);
  for (; !rest.empty(); component = TakeComponent(rest)) {
    if (const int32_t error = Descend(resolved.folder, component)) return error;
  }
  return CopyName(component, resolved.name) ? 0 : kErrNameTooLong;
}

}  // namespace orv::platform
