#include "mail_client/state/work_area.h"

#include "mail_client/results.h"
#include "mail_client/text/formatting.h"
#include "platform/files.h"

namespace orv::mail_client {
namespace {

constexpr uint32_t kWorkFolderMode = 0606;
constexpr int kMaxRemovalDepth = 4;

bool IsFolder(const platform::FileStatus& status) {
  return (status.mode & platform::kModeDirectory) != 0;
}

bool RemoveEntries(platform::Directory& folder, const char* path, int depth) {
  platform::DirectoryEntry entry;
  int32_t status = 0;
  while ((status = folder.Read(entry)) > 0) {
    const std::string_view name = entry.name;
    if (name == "." || name == "..") continue;
    wire::ShortText entry_path;
    if (!Format(entry_path, "%s/%s", path, entry.name)) return false;
    const bool removed = IsFolder(entry.status)
                             ? depth < kMaxRemovalDepth &&
                                   RemoveFolderTree(entry_path.c_str(), true, depth + 1) == kOk
                             : platform::RemoveFile(entry_path.c_str()) == 0;
    if (!removed) return false;
  }
  return status == 0;
}

}  // namespace

int32_t WorkArea::Open() {
  if (!is_open() && platform::Mount(platform::MountId::kTemporaryAttach, mount_path_) != 0) {
    return kErrFailed;
  }
  if (!Format(work_folder_, "%s/mailwork", mount_path_.data())) return kErrFailed;
  platform::MakeDirectory(work_folder_.c_str(), kWorkFolderMode);
  return kOk;
}

void WorkArea::Close() {
  if (!is_open()) return;
  RemoveFolderTree(work_folder_.c_str(), true, 0);
  platform::Unmount(mount_path_);
  *this = {};
}

bool WorkArea::PathInWorkFolder(const char* name, wire::ShortText& path) const {
  return is_open() && Format(path, "%s/%s", work_folder_.c_str(), name);
}

bool WorkArea::ToServicePath(std::string_view client_path, wire::ShortText& path) const {
  if (!is_open()) return false;
  client_path.remove_prefix(std::string_view(mount_path_.data()).size());
  return Format(path, "%s%.*s", wire::kSharedFolder, static_cast<int>(client_path.size()),
                client_path.data());
}

bool WorkArea::ToClientPath(const char* service_path, wire::ShortText& path) const {
  constexpr std::string_view kPrefix = wire::kSharedFolder;
  if (!is_open() || !std::string_view(service_path).starts_with(kPrefix)) return false;
  const char* rest = service_path + kPrefix.size();
  if (*rest != '/' || !Format(path, "%s%s", mount_path_.data(), rest)) return false;

  // On the mount's own device, the platform refuses every way out of the area.
  platform::FileStatus status;
  const int32_t found = platform::GetFileStatus(path.c_str(), status);
  return found == 0 ? !IsFolder(status) : found == platform::kErrNotFound;
}

int32_t RemoveFolderTree(const char* path, bool remove_top, int depth) {
  platform::Directory folder;
  if (folder.Open(path) != 0) return kErrFailed;
  const bool emptied = RemoveEntries(folder, path, depth);
  if (folder.Close() != 0 || !emptied) return kErrFailed;
  return remove_top && platform::RemoveDirectory(path) != 0 ? kErrFailed : kOk;
}

}  // namespace orv::mail_client
