/*
 * Makes the path under which a file is opened. A given name is converted by the platform; without
 * one, a path is built from the temporary directory or the mounted temporary area, and random
 * characters are added until no file is found under it. The mount point is kept for the whole
 * process under SQLite's main mutex, and an empty one means that nothing is mounted.
 */
#include "sqlite_port/platform_path.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/app_manager.h"
#include "platform/files.h"
#include "sqlite_port/mutex_methods.h"

namespace orv::sqlite_port {
namespace {

constexpr std::string_view kAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kRandomCharacters = 15;

// Guarded by SQLite's main mutex.
constinit platform::MountPath temporary_mount = {};

[[gnu::format(printf, 2, 0)]] int Format(PlatformPath& path, const char* format, const char* text) {
  // snprintf answers the length that the whole text needs, without its NUL: 256 fits the 257
  // bytes, 257 means that it was cut.
  return std::snprintf(path.data(), path.size(), format, text) <= kMaxPathname ? SQLITE_OK
                                                                               : SQLITE_CANTOPEN;
}

int StartTemporaryPath(PlatformPath& path) {
  if (sqlite3_temp_directory != nullptr) return Format(path, "%s/etilqs_", sqlite3_temp_directory);
  const MutexGuard guard(MainMutex());
  if (temporary_mount[0] == '\0' &&
      platform::Mount(platform::MountId::kTemporary, temporary_mount) != 0) {
    return SQLITE_ERROR;
  }
  return Format(path, "%s", temporary_mount.data());
}

bool AppendRandomCharacters(PlatformPath& path) {
  size_t length = std::strlen(path.data());
  if (length + kRandomCharacters > kMaxPathname) return false;
  std::array<unsigned char, kRandomCharacters> bytes;
  sqlite3_randomness(kRandomCharacters, bytes.data());
  for (const unsigned char byte : bytes) path[length++] = kAlphabet[byte % kAlphabet.size()];
  path[length] = '\0';
  return true;
}

int MakeTemporaryPath(PlatformPath& path) {
  if (const int result = StartTemporaryPath(path); result != SQLITE_OK) return result;
  platform::FileStatus status;
  // A taken name is not cut back: the next round adds 15 more characters, so the loop ends at the
  // latest when the path is full.
  do {
    if (!AppendRandomCharacters(path)) return SQLITE_CANTOPEN;
  } while (platform::GetFileStatus(path.data(), status) == 0);
  return SQLITE_OK;
}

}  // namespace

int MakePlatformPath(const char* name, PlatformPath& path) {
  if (name == nullptr) return MakeTemporaryPath(path);
  // A name that the platform cannot convert is used as it stands.
  return platform::ConvertPath(name, path) == 0 ? SQLITE_OK : Format(path, "%s", name);
}

void UnmountTemporaryArea() {
  const MutexGuard guard(MainMutex());
  if (temporary_mount[0] != '\0') platform::Unmount(temporary_mount);
  temporary_mount = {};
}

}  // namespace orv::sqlite_port
