#include "service/session/folder_sync.h"

#include <algorithm>
#include <utility>

#include "service/failure.h"
#include "service/names.h"

namespace orv::service {

FolderComparison::FolderComparison(const Account& account, const Folder& folder) {
  std::unordered_map<std::string, bool> stored = account.store().SeenByUid(folder);
  for (std::string& uid : account.server().Uids(folder.name)) {
    if (!IsUid(uid)) {
      unusable.push_back(std::move(uid));
      continue;
    }
    const auto row = stored.extract(uid);
    if (!row) only_on_server.insert(uid);
    if (!row || !row.mapped()) ++unseen;
    on_server.push_back(std::move(uid));
  }
  for (const auto& [uid, seen] : stored) only_stored.push_back(uid);
}

void FolderSync::StartServerListing(FolderComparison comparison) {
  for (const std::string& stem : comparison.unusable) {
    Warn(folder_.name + "/" + MessageFileName(stem) + ": the name cannot be a UID; skipped");
  }
  on_server_ = Listing(comparison.on_server);
  new_ = std::move(comparison.only_on_server);
}

std::vector<std::string> FolderSync::ListServer(int32_t count, const std::string& uid) {
  std::vector<std::string> page =
      count < 0 ? on_server_.Before(uid, -count) : on_server_.From(uid, count);
  WithdrawOffers();
  for (const std::string& listed : page) {
    if (new_.contains(listed)) offered_new_.insert(listed);
  }
  return page;
}

std::vector<std::string> FolderSync::ListGone(size_t count) {
  // On a POP account the client opens a new session between two pages of one listing.
  if (!gone_) StartGoneListing(FolderComparison(account_, folder_));
  const size_t left = gone_->size() - std::min(count, gone_->size());
  std::vector<std::string> page(gone_->begin() + static_cast<ptrdiff_t>(left), gone_->end());
  gone_->resize(left);
  WithdrawOffers();
  offered_gone_.insert(page.begin(), page.end());
  return page;
}

void FolderSync::WithdrawOffers() {
  offered_new_.clear();
  offered_gone_.clear();
}

void FolderSync::TakeNew(const std::string& uid) {
  offered_new_.erase(uid);
  new_.erase(uid);
  std::string text;
  try {
    text = account_.Download(folder_, uid);
  } catch (const Failure& failure) {
    if (!Server::IsOnline()) throw;
    Warn(std::string(failure.what()) + "; skipped");
    return;
  }
  arrivals_.push_back(account_.Receive(folder_, uid, text));
}

void FolderSync::TakeGone(const std::string& uid) {
  offered_gone_.erase(uid);
  removals_.push_back(uid);
}

void FolderSync::Commit() {
  WithdrawOffers();
  const std::vector<Arrival> arrivals = std::exchange(arrivals_, {});
  const std::vector<std::string> removals = std::exchange(removals_, {});
  account_.store().Add(folder_, arrivals);
  account_.store().Remove(folder_, removals);
}

}  // namespace orv::service
