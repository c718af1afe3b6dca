#pragma once

#include <cstdint>
#include <string_view>

#include "mail_client/wire/commands.h"
#include "platform/app_manager.h"

namespace orv::mail_client {

// The temporary mount through which client and service hand each other files, and the client's work
// folder on it. The two sides have different names for it.
class WorkArea {
 public:
  // Mounts the area unless it is mounted, and creates the work folder.
  [[nodiscard]] int32_t Open();
  // Removes the work folder and unmounts. Does nothing unless the area is open.
  void Close();

  // These answer false when the area is not open, or the path does not fit.
  [[nodiscard]] bool PathInWorkFolder(const char* name, wire::ShortText& path) const;
  // `client_path` lies in the area.
  [[nodiscard]] bool ToServicePath(std::string_view client_path, wire::ShortText& path) const;
  // Also false unless `service_path` stays inside the area and could be a file.
  [[nodiscard]] bool ToClientPath(const char* service_path, wire::ShortText& path) const;

 private:
  bool is_open() const { return mount_path_[0] != '\0'; }

  platform::MountPath mount_path_ = {};
  wire::ShortText work_folder_ = {};
};

// Removes what the folder `path` holds, down to four levels below it when `depth` is 0, and with
// `remove_top` the folder too. A link is removed, never followed. The first failure ends the walk.
int32_t RemoveFolderTree(const char* path, bool remove_top, int depth);

}  // namespace orv::mail_client
