#include "service/session/account.h"

#include <algorithm>

#include "service/failure.h"
#include "service/names.h"
#include "service/split.h"

namespace orv::service {
namespace {

constexpr char kRenameNote[] = ".rename";
constexpr std::string_view kNoteSeparator = "\n";

}  // namespace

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

void Account::RenameFolder(const Folder& folder, const std::string& name) const {
  const Directory home = store_.Home();
  const std::string note = std::string(name_)
                               .append(kNoteSeparator)
                               .append(folder.name)
                               .append(kNoteSeparator)
                               .append(name);
  home.Write(kRenameNote, note, /*durable=*/true);
  server_.RenameFolder(folder.name, name);
  store_.folders().Rename(folder, name);
  home.Remove(kRenameNote);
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

void FinishRename(MailStore& store) {
  const Directory home = store.Home();
  if (!home.Has(kRenameNote)) return;
  const std::vector<std::string> note = Split(home.Read(kRenameNote), kNoteSeparator);
  if (note.size() == 3) {
    const std::string& account = note[0];
    const std::vector<std::string> folders = Server(account).Folders();
    const auto has = [&](const std::string& name) {
      return std::find(folders.begin(), folders.end(), name) != folders.end();
    };
    const std::optional<Folder> folder = store.folders().Find(account, note[1]);
    if (folder && has(note[2]) && !has(note[1])) store.folders().Rename(*folder, note[2]);
  } else {
    Warn(home.PathOf(kRenameNote) + ": no rename; ignored");
  }
  home.Remove(kRenameNote);
}

platform::Profile SignedInUser() {
  const std::optional<platform::Profile> user = platform::ReadProfile();
  if (!user) throw Failure("nobody is signed in");
  return *user;
}

}  // namespace orv::service
