#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "service/session/account.h"
#include "service/session/listing.h"

namespace orv::service {

// How a folder's two sides differ.
struct FolderComparison {
  FolderComparison(const Account& account, const Folder& folder);

  std::vector<std::string> on_server;
  std::unordered_set<std::string> only_on_server;
  std::vector<std::string> only_stored;
  std::vector<std::string> unusable;  // Files on the server whose names cannot be UIDs.
  uint32_t unseen = 0;                // Of those on the server.
};

// Brings the stored side of the selected folder into line with the server, at the client's pace.
//
// The sides are compared once for each listing, and each batch is one transaction, so the work is
// linear in the folder's size. A page offers its messages; the client takes the offers one by one,
// and then has the batch committed.
class FolderSync {
 public:
  FolderSync(const Account& account, Folder folder)
      : account_(account), folder_(std::move(folder)) {}

  const Folder& folder() const { return folder_; }

  // Each starts its listing afresh.
  void StartServerListing(FolderComparison comparison);
  void StartGoneListing(FolderComparison comparison) { gone_ = std::move(comparison.only_stored); }

  // A page of the server's messages: for a negative `count` those before `uid`, else those from it
  // on. The new ones among them are offered.
  std::vector<std::string> ListServer(int32_t count, const std::string& uid);
  // The next page of the stored messages that the server no longer has. All are offered.
  std::vector<std::string> ListGone(size_t count);

  bool IsOfferedNew(const std::string& uid) const { return offered_new_.contains(uid); }
  bool IsOfferedGone(const std::string& uid) const { return offered_gone_.contains(uid); }

  // Adds an offered message to the batch. One that cannot be read is reported and left out.
  void TakeNew(const std::string& uid);
  void TakeGone(const std::string& uid);

  bool HasRemovals() const { return !removals_.empty(); }
  // Ends the batch, also when this fails.
  void Commit();

 private:
  void WithdrawOffers();

  const Account& account_;
  const Folder folder_;

  Listing on_server_;
  std::unordered_set<std::string> new_;
  std::optional<std::vector<std::string>> gone_;  // Empty until that listing has started.

  std::unordered_set<std::string> offered_new_;
  std::unordered_set<std::string> offered_gone_;

  std::vector<Arrival> arrivals_;
  std::vector<std::string> removals_;
};

}  // namespace orv::service
