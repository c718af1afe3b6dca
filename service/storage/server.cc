/*
 * Carries out mail operations on directories of the device: a folder is a directory, a message is
 * a file in it. Calls that list, read, rename or delete go through FindRoot(), which makes
 * nothing, while CreateFolder(), Append() and Send() go through MakeRoot() and so bring a missing
 * account directory into being. Both roots begin at ServerDirectory(), where a call made offline
 * throws. Between calls only the account name is kept.
 */
#include "service/storage/server.h"

#include "platform/clock.h"
#include "service/failure.h"
#include "service/message/line_ends.h"
#include "service/names.h"

namespace orv::service {
namespace {

constexpr char kServerFolder[] = "server";
constexpr char kAccountsFolder[] = ".accounts";
constexpr char kOutbox[] = "Outbox";
constexpr char kEnvelopeExtension[] = ".envelope";

// Looked up and never made here: its presence is what IsOnline() reports, so making it would turn
// an offline call into one on an empty server.
Directory ServerDirectory() {
  std::optional<Directory> server = Directory::DeviceRoot().Find(kServerFolder);
  if (!server) throw Failure("offline: there is no server/");
  return std::move(*server);
}

// No two calls fall into one microsecond, since each is followed by a write to the disk.
std::string UnusedUid(const Directory& folder) {
  // Counting up steps over names already taken: with 1000.eml and 1001.eml in the folder, a clock
  // at 1000 gives 1002.
  platform::Tick number = platform::CurrentTick();
  while (folder.Has(MessageFileName(std::to_string(number)))) ++number;
  return std::to_string(number);
}

}  // namespace

bool Server::IsOnline() { return Directory::DeviceRoot().Find(kServerFolder).has_value(); }

std::vector<std::string> Server::Folders() const {
  std::vector<std::string> folders = {std::string(kInbox)};
  const std::optional<Directory> root = FindRoot();
  if (!root) return folders;
  for (const std::string& name : root->Entries()) {
    // The inbox is in the list already, so an entry whose checked name is the inbox is left out.
    // Find() comes last and drops entries that are not directories.
    if (IsPlainName(name) && CheckedFolderName(name) != kInbox && root->Find(name)) {
      folders.push_back(name);
    }
  }
  return folders;
}

void Server::CreateFolder(const std::string& folder) const { MakeRoot().Make(folder); }

void Server::RenameFolder(const std::string& from, const std::string& to) const {
  const std::optional<Directory> root = FindRoot();
  if (root && root->Find(from)) root->Rename(from, to);
}

void Server::DeleteFolder(const std::string& folder) const {
  const std::optional<Directory> root = FindRoot();
  if (root && root->Find(folder)) root->Remove(folder);
}

std::vector<std::string> Server::Uids(const std::string& folder) const {
  std::vector<std::string> uids;
  const std::optional<Directory> directory = FindFolder(folder);
  // Only an inbox without a directory gets here, as FindFolder() throws for the other missing
  // folders.
  if (!directory) return uids;
  for (const std::string& name : directory->Entries()) {
    if (const auto stem = MessageFileStem(name)) uids.emplace_back(*stem);
  }
  return uids;
}

std::string Server::Read(const std::string& folder, const std::string& uid) const {
  const std::optional<Directory> directory = FindFolder(folder);
  if (!directory) throw Failure("the server has no message " + uid);
  // Append() stores the text as it was given, so the line ends are settled on the way out.
  return WithCrLfLineEnds(directory->Read(MessageFileName(uid)));
}

std::string Server::Append(const std::string& folder, std::string_view text) const {
  const Directory directory = MakeRoot().Make(folder);
  std::string uid = UnusedUid(directory);
  directory.Write(MessageFileName(uid), text, /*durable=*/true);
  return uid;
}

void Server::Remove(const std::string& folder, const std::string& uid) const {
  if (const auto directory = FindFolder(folder)) directory->Remove(MessageFileName(uid));
}

void Server::Send(std::string_view envelope, std::string_view text) const {
  const Directory outbox = MakeRoot().Make(kOutbox);
  const std::string uid = UnusedUid(outbox);
  // The envelope goes first, so that a message file in the outbox has its envelope beside it even
  // when the sending is cut short between the two writes.
  outbox.Write(uid + kEnvelopeExtension, envelope, /*durable=*/true);
  outbox.Write(MessageFileName(uid), text, /*durable=*/true);
}

std::optional<Directory> Server::FindRoot() const {
  Directory server = ServerDirectory();
  if (account_.empty()) return server;
  const std::optional<Directory> accounts = server.Find(kAccountsFolder);
  return accounts ? accounts->Find(account_) : std::nullopt;
}

Directory Server::MakeRoot() const {
  Directory server = ServerDirectory();
  if (account_.empty()) return server;
  return server.Make(kAccountsFolder).Make(account_);
}

// Find() gives only a directory, while Has() also sees a file. A file named like the inbox
// therefore makes `empty_inbox` false, and the call throws.
std::optional<Directory> Server::FindFolder(const std::string& folder) const {
  const std::optional<Directory> root = FindRoot();
  std::optional<Directory> directory = root ? root->Find(folder) : std::nullopt;
  // Something else in the inbox's place must not pass for an empty inbox: a sync would drop it all.
  const bool empty_inbox = folder == kInbox && !(root && root->Has(folder));
  if (!directory && !empty_inbox) throw Failure("the server has no folder " + folder);
  return directory;
}

}  // namespace orv::service
