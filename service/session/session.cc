#include "service/session/session.h"

#include "service/failure.h"

namespace orv::service {

void Session::Select(const Folder& folder) {
  Commit();
  sync_.emplace(account_, folder);
}

void Session::Deselect() {
  Commit();
  sync_.reset();
}

FolderSync& Session::sync() {
  if (!sync_) throw Failure("no folder is selected");
  return *sync_;
}

void Session::Commit() {
  if (sync_) sync_->Commit();
}

}  // namespace orv::service
