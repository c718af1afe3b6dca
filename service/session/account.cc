#include "service/session/account.h"

#include "service/failure.h"
#include "service/names.h"

namespace orv::service {

Folder Account::GetFolder(std::string_view name) const {
  return store_.folders().Get(name_, CheckedFolderName(name));
}

std::string Account::Download(const Folder& folder, const std::string& uid) const {
  if (store_.IsUidTakenElsewhere(folder, uid)) {
    throw Failure(folder.name + "/" + uid + ": another folder has a message of this UID");
  }
  return server_.Read(folder.name, uid);
}

Arrival Account::Receive(const Folder& folder, const std::string& uid,
                         std::string_view text) const {
  store_.WriteFile(folder, uid, text);
  return {uid, Summarize(text, user_)};
}

std::string Account::Read(const Folder& folder, const std::string& uid) const {
  if (std::optional<std::string> stored = store_.Read(folder, uid)) return std::move(*stored);
  std::string text = Download(folder, uid);
  const Arrival arrival = Receive(folder, uid, text);
  store_.Add(folder, {&arrival, 1});
  return text;
}

std::string Account::Append(const Folder& folder, std::string_view text) const {
  std::string uid = server_.Append(folder.name, text);
  Read(folder, uid);
  return uid;
}

void Account::Copy(const Folder& from, const std::string& uid, const Folder& to) const {
  const std::string copy = Append(to, Read(from, uid));
  store_.SetFlags(to, copy, store_.Flags(from, uid));
}

void Account::Remove(const Folder& folder, std::span<const std::string> uids) const {
  for (const std::string& uid : uids) server_.Remove(folder.name, uid);
  store_.Remove(folder, uids);
}

platform::Profile SignedInUser() {
  const std::optional<platform::Profile> user = platform::ReadProfile();
  if (!user) throw Failure("nobody is signed in");
  return *user;
}

}  // namespace orv::service
