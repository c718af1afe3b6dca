#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/profile.h"
#include "service/storage/mail_store.h"
#include "service/storage/server.h"

namespace orv::service {

// The two sides of an account, and the operations that take both. Each changes the server first,
// so that after a kill the next sync brings the store into line.
class Account {
 public:
  // The network-messages account.
  Account(MailStore& store, const platform::Profile& user) : store_(store), user_(user) {}
  // A mail account.
  Account(MailStore& store, const std::string& name) : store_(store), server_(name), name_(name) {}

  MailStore& store() const { return store_; }
  const Server& server() const { return server_; }
  // Empty for the network-messages account.
  const std::string& name() const { return name_; }

  // The stored folder of a name that a client gave. Throws when there is none.
  Folder GetFolder(std::string_view name) const;

  // What the server has. Throws also for a message that the store could not take.
  std::string Download(const Folder& folder, const std::string& uid) const;
  // Writes the file of a downloaded message; MailStore::Add() then makes it known.
  Arrival Receive(const Folder& folder, const std::string& uid, std::string_view text) const;

  // The stored message, which is downloaded and stored first if need be.
  std::string Read(const Folder& folder, const std::string& uid) const;
  // A note beside the database holds the rename until both sides have it, so that FinishRename()
  // can complete one that a kill or a failure cut short.
  void RenameFolder(const Folder& folder, const std::string& name) const;
  // Answers the new message's UID.
  std::string Append(const Folder& folder, std::string_view text) const;
  // The copy has the message's flags and a UID of its own.
  void Copy(const Folder& from, const std::string& uid, const Folder& to) const;
  void Remove(const Folder& folder, std::span<const std::string> uids) const;

 private:
  MailStore& store_;
  Server server_;
  std::string name_;
  std::optional<platform::Profile> user_;
};

// Gives the stored folder the name that the server's folder got, if a rename stopped between the
// two, and forgets the rename. Throws while offline, keeping it.
void FinishRename(MailStore& store);

// The owner of the network-messages account. Throws while nobody is signed in.
platform::Profile SignedInUser();

}  // namespace orv::service
