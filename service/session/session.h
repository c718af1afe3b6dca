#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "service/session/account.h"
#include "service/session/folder_sync.h"

namespace orv::service {

// One client's hold on an account, with the folder that it has selected.
class Session {
 public:
  Session(uint32_t handle, Account account, std::string copy_path)
      : handle_(handle), account_(std::move(account)), copy_path_(std::move(copy_path)) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  uint32_t handle() const { return handle_; }
  const Account& account() const { return account_; }
  // The shared file in which the client gets a message that is too large for pieces.
  const std::string& copy_path() const { return copy_path_; }

  // These two first commit the batch under way.
  void Select(const Folder& folder);
  void Deselect();

  bool IsSelected(const Folder& folder) const { return sync_ && sync_->folder().id == folder.id; }
  // These two throw while no folder is selected.
  FolderSync& sync();
  const Folder& folder() { return sync().folder(); }

  // Ends the batch under way, if any.
  void Commit();

 private:
  const uint32_t handle_;
  const Account account_;
  const std::string copy_path_;
  std::optional<FolderSync> sync_;
};

}  // namespace orv::service
