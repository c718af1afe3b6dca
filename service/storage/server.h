#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/storage/directory.h"

namespace orv::service {

// The network side of one account: a directory of folders that hold the files <UID>.eml. It is
// server/ for the network-messages account and server/.accounts/<account>/ for a mail account.
// Every call looks at the files anew, and throws while there is no server/. The names given have
// passed the checks of names.h. The inbox always exists, with or without its directory.
class Server {
 public:
  // `account` is empty for the network-messages account.
  explicit Server(std::string account = {}) : account_(std::move(account)) {}

  static bool IsOnline();

  std::vector<std::string> Folders() const;
  void CreateFolder(const std::string& folder) const;
  // These two pass over a folder that the server does not have. A folder goes with its messages.
  void RenameFolder(const std::string& from, const std::string& to) const;
  void DeleteFolder(const std::string& folder) const;

  // In no order. A file whose name cannot be a UID is among them, for the caller to report.
  std::vector<std::string> Uids(const std::string& folder) const;
  // The message as a server delivers it, with CR LF line ends.
  std::string Read(const std::string& folder, const std::string& uid) const;
  // Answers the new message's UID: a number, greater than those given out before.
  std::string Append(const std::string& folder, std::string_view text) const;
  void Remove(const std::string& folder, const std::string& uid) const;

  // Takes a message for delivery: it lands in the folder "Outbox", beside <UID>.envelope.
  void Send(std::string_view envelope, std::string_view text) const;

 private:
  std::optional<Directory> FindRoot() const;
  Directory MakeRoot() const;
  // Empty for an inbox without a directory; throws for another folder that is missing.
  std::optional<Directory> FindFolder(const std::string& folder) const;

  std::string account_;
};

}  // namespace orv::service
