#include "mail_client/operations/folders.h"

#include <span>

#include "mail_client/wire/folder_bodies.h"

namespace orv::mail_client {
namespace {

// How an operation on a named folder begins.
int32_t TakeFolderName(ClientState& client, uint32_t session, const char* name,
                       wire::FolderText& field) {
  if (!client.IsSession(session)) return kErrBadSession;
  if (client.IsEmpty(name)) return kErrEmptyText;
  client.ResetArena();
  return client.ToUtf8(name, field);
}

int32_t CreateInCache(ClientState& client, std::string_view name) {
  wire::CreateFolderRequest request = {};
  request.kind = wire::kCreateInCache;
  request.name.AssignCut(name);
  Received<wire::PlainAnswer<8>> answer;
  return client.SendInSession(request, answer);
}

int32_t DeleteInCache(ClientState& client, std::string_view name) {
  wire::DeleteFolderRequest request = {};
  request.kind = wire::kDeleteInCache;
  request.name.AssignCut(name);
  return client.SendInSession(request);
}

// One walk over the service's folder list, which changes the folders that are in one state.
struct SyncPass {
  wire::ListMode mode;
  wire::FolderState state;
  int32_t (*change)(ClientState& client, std::string_view name);
};

constexpr SyncPass kSyncPasses[] = {
    {wire::ListMode::kFetch, wire::FolderState::kNew, CreateInCache},
    {wire::ListMode::kSync, wire::FolderState::kGone, DeleteInCache},
};

int32_t SyncPage(ClientState& client, Replier& replier, const SyncPass& pass,
                 const Received<wire::ListFoldersAnswer>& page) {
  if (!page.Has(page.body.more) || page.body.count > page.body.entries.size()) return kErrFailed;
  // Empty pages could go on for ever.
  if (page.body.count == 0 && page.body.more == 1) return kErrFailed;
  if (pass.mode == wire::ListMode::kFetch && page.body.failed != 0) return kErrFailed;
  for (const wire::FolderListEntry& entry : std::span(page.body.entries).first(page.body.count)) {
    if (!page.Text(entry.name)) return kErrFailed;
    client.ResetArena();
    const char* name = nullptr;
    if (const int32_t error = client.FromUtf8(entry.name.c_str(), name)) return error;
    if (entry.state != pass.state) continue;
    if (const int32_t error = pass.change(client, entry.name.view())) return error;
    replier.SendItem(name, 0);
  }
  return kOk;
}

int32_t RunSyncPass(ClientState& client, Replier& replier, const SyncPass& pass) {
  wire::ListFoldersRequest request = {};
  request.header = client.NextHeader();
  request.mode = pass.mode;
  Received<wire::ListFoldersAnswer> page;
  do {
    if (const int32_t error = client.link.Send(request, page)) return error;
    if (const int32_t error = SyncPage(client, replier, pass, page)) return error;
  } while (page.body.more == 1);
  return kOk;
}

}  // namespace

int32_t SelectAtService(ClientState& client, const wire::FolderText& name) {
  wire::SelectFolderRequest request = {};
  request.name = name;
  return client.SendInSession(request);
}

int32_t CloseAtService(ClientState& client) {
  return client.SendInSession(wire::CloseFolderRequest{});
}

FinalReply ExecCreateFolder(ClientState& client, uint32_t session, const char* name) {
  wire::CreateFolderRequest request = {};
  if (const int32_t error = TakeFolderName(client, session, name, request.name)) return error;
  request.kind = client.session.pop ? wire::kCreateInCache : wire::kCreateOnServer;
  client.SendKeepAlive();
  return client.SendInSession(request);
}

FinalReply ExecRenameFolder(ClientState& client, uint32_t session, const char* old_name,
                            const char* new_name) {
  if (!client.IsSession(session)) return kErrBadSession;
  if (client.IsEmpty(old_name) || client.IsEmpty(new_name)) return kErrEmptyText;
  client.ResetArena();
  wire::RenameFolderRequest request = {};
  if (const int32_t error = client.ToUtf8(old_name, request.old_name)) return error;
  if (const int32_t error = client.ToUtf8(new_name, request.new_name)) return error;
  client.SendKeepAlive();
  return client.SendInSession(request);
}

FinalReply ExecDeleteFolder(ClientState& client, uint32_t session, const char* name) {
  wire::DeleteFolderRequest request = {};
  if (const int32_t error = TakeFolderName(client, session, name, request.name)) return error;
  request.kind = wire::kDeleteOnServer;
  client.SendKeepAlive();
  return client.SendInSession(request);
}

FinalReply ExecSelectFolder(ClientState& client, uint32_t session, const char* name) {
  wire::FolderText folder = {};
  if (const int32_t error = TakeFolderName(client, session, name, folder)) return error;
  mail_manager::sfInfo selection = {};
  selection.account.AssignCut(client.session.account_text.view());
  if (!selection.folderName.Assign(folder.view())) return kErrBadArgument;

  client.SendKeepAlive();
  if (!client.session.selected_folder.empty()) {
    client.session.selected_folder.Clear();
    if (const int32_t closed = CloseAtService(client); closed < 0) return closed;
  }
  if (const int32_t error = SelectAtService(client, folder)) return error;
  if (mail_manager::orvMsgsSelectFolder(client.session.store.get(), &selection) !=
      mail_manager::MsgsResult::kSuccess) {
    return kErrFailed;
  }
  client.session.selected_folder = folder;
  return kOk;
}

FinalReply ExecSyncFolders(ClientState& client, Replier& replier, uint32_t session) {
  if (!client.IsSession(session)) return kErrBadSession;
  if (client.session.pop) return kOk;
  client.SendKeepAlive();
  for (const SyncPass& pass : kSyncPasses) {
    if (const int32_t error = RunSyncPass(client, replier, pass)) return error;
  }
  return kOk;
}

FinalReply ExecGetFolderStatus(ClientState& client, uint32_t session, const char* name) {
  wire::FolderStatusRequest request = {};
  if (const int32_t error = TakeFolderName(client, session, name, request.name)) return error;
  client.SendKeepAlive();

  int32_t result = kOk;
  Received<wire::FolderStatusAnswer> answer;
  request.mode = wire::ListMode::kFetch;
  if (client.SendInSession(request, answer) != kOk) {
    request.mode = wire::ListMode::kCache;
    if (const int32_t error = client.link.Send(request, answer)) return error;
    result = kCacheOnly;
  }
  if (!answer.Has(answer.body.unseen)) return kErrFailed;
  MailFolderEntry& entry = client.session.folder_status;
  entry = {.name = name, .total = answer.body.total, .unseen = answer.body.unseen};
  return FinalReply(result).WithData(&entry, sizeof(entry));
}

}  // namespace orv::mail_client
