#include <algorithm>
#include <iterator>

#include "mail_client/wire/folder_bodies.h"
#include "service/commands/route.h"
#include "service/names.h"

namespace orv::service {
namespace {

std::vector<std::string> Without(std::vector<std::string> names, std::vector<std::string> others) {
  std::sort(names.begin(), names.end());
  std::sort(others.begin(), others.end());
  std::vector<std::string> rest;
  std::set_difference(names.begin(), names.end(), others.begin(), others.end(),
                      std::back_inserter(rest));
  return rest;
}

std::string UnusedName(const Account& account, const wire::FolderText& field) {
  std::string name = CheckedFolderName(TextOf(field));
  if (account.store().folders().Find(account.name(), name)) {
    throw Failure("there is a folder " + name + " already");
  }
  return name;
}

Folder ChangeableFolder(const Account& account, const wire::FolderText& name) {
  Folder folder = account.GetFolder(TextOf(name));
  if (folder.name == kInbox) throw Failure("the inbox cannot be renamed or deleted");
  return folder;
}

void SelectFolder(Exchange& exchange, const wire::SelectFolderRequest& request) {
  Session& session = exchange.session(request.header);
  session.Select(session.account().GetFolder(TextOf(request.name)));
}

void CloseFolder(Exchange& exchange, const wire::CloseFolderRequest& request) {
  exchange.session(request.header).Deselect();
}

// Lists only the folders that one side lacks. The client settles each before it asks again, so the
// next page is again the start of that list.
wire::ListFoldersAnswer ListFolders(Exchange& exchange, const wire::ListFoldersRequest& request) {
  const Account& account = exchange.session(request.header).account();
  // Else a folder whose rename was cut short would be listed as gone, and dropped with its flags.
  FinishRename(account.store());
  const std::vector<std::string> on_server = account.server().Folders();
  const std::vector<std::string> stored = account.store().folders().Names(account.name());
  const bool fetch = request.mode == wire::ListMode::kFetch;
  const auto names = fetch ? Without(on_server, stored) : Without(stored, on_server);

  wire::ListFoldersAnswer answer{};
  answer.count = std::min(names.size(), answer.entries.size());
  answer.more = names.size() > answer.count ? 1 : 0;
  for (uint32_t i = 0; i < answer.count; ++i) {
    answer.entries[i].state = fetch ? wire::FolderState::kNew : wire::FolderState::kGone;
    answer.entries[i].name.AssignCut(names[i]);
  }
  return answer;
}

void CreateFolder(Exchange& exchange, const wire::CreateFolderRequest& request) {
  const Account& account = exchange.session(request.header).account();
  // Else the folder could take the name that a rename which was cut short is to give, and leave
  // that rename unable to finish.
  FinishRename(account.store());
  const std::string name = UnusedName(account, request.name);
  if (request.kind == wire::kCreateOnServer) account.server().CreateFolder(name);
  account.store().folders().Add(account.name(), name);
}

void RenameFolder(Exchange& exchange, const wire::RenameFolderRequest& request) {
  Session& session = exchange.session(request.header);
  const Account& account = session.account();
  // The note of a rename that was cut short must not be overwritten.
  FinishRename(account.store());
  const Folder folder = ChangeableFolder(account, request.old_name);
  const std::string name = UnusedName(account, request.new_name);
  account.RenameFolder(folder, name);
  if (session.IsSelected(folder)) session.Select(account.GetFolder(name));
}

void DeleteFolder(Exchange& exchange, const wire::DeleteFolderRequest& request) {
  Session& session = exchange.session(request.header);
  const Account& account = session.account();
  const Folder folder = ChangeableFolder(account, request.name);
  if (request.kind == wire::kDeleteOnServer) account.server().DeleteFolder(folder.name);
  if (session.IsSelected(folder)) session.Deselect();
  account.store().RemoveFolder(folder);
}

// For the selected folder this also starts the listing of the same mode.
wire::FolderStatusAnswer FolderStatus(Exchange& exchange,
                                      const wire::FolderStatusRequest& request) {
  Session& session = exchange.session(request.header);
  const Folder folder = session.account().GetFolder(TextOf(request.name));
  wire::FolderStatusAnswer answer{};
  if (request.mode == wire::ListMode::kCache) {
    const MessageCounts counts = session.account().store().Count(folder);
    answer.total = counts.total;
    answer.unseen = counts.unseen;
    return answer;
  }

  FolderComparison comparison(session.account(), folder);
  if (request.mode == wire::ListMode::kFetch) {
    answer.total = comparison.on_server.size();
    answer.unseen = comparison.unseen;
    if (session.IsSelected(folder)) session.sync().StartServerListing(std::move(comparison));
  } else {
    answer.total = comparison.only_stored.size();
    if (session.IsSelected(folder)) session.sync().StartGoneListing(std::move(comparison));
  }
  return answer;
}

constexpr Route kRoutes[] = {
    RouteTo<SelectFolder>(), RouteTo<CloseFolder>(),  RouteTo<ListFolders>(),
    RouteTo<CreateFolder>(), RouteTo<RenameFolder>(), RouteTo<DeleteFolder>(),
    RouteTo<FolderStatus>(),
};

}  // namespace

std::span<const Route> FolderRoutes() { return kRoutes; }

}  // namespace orv::service
