#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "mail_client/wire/folder_bodies.h"
#include "mail_client/wire/message_bodies.h"
#include "mail_client/wire/session_bodies.h"
#include "platform/ipc_client.h"

namespace orv::test {

namespace wire = mail_client::wire;

// Talks to the service command by command, so that it can also say what no real client would.
class WireClient {
 public:
  WireClient() : connection_(Config()) { Require(connection_.Connect()); }

  // These answer the result word, or the platform's error once the service has gone.
  int32_t Exchange(wire::Command command, std::span<const std::byte> body,
                   std::span<std::byte> answer = {}) {
    uint32_t id = 0;
    int32_t result = 0;
    int32_t error = connection_.Invoke(static_cast<uint32_t>(command), body, id);
    if (error >= 0) error = connection_.Wait(kPatienceUs);
    if (error >= 0) error = connection_.GetResult(id, result, answer);
    return error < 0 ? error : result;
  }

  template <typename Request>
  int32_t Send(const Request& request, typename Request::Answer* answer = nullptr) {
    return Exchange(Request::kCommand, std::as_bytes(std::span(&request, 1)),
                    std::as_writable_bytes(std::span(answer, answer ? 1 : 0)));
  }

  int32_t SendText(wire::Command command, const std::string& text) {
    return Exchange(command, std::as_bytes(std::span(text.c_str(), text.size() + 1)));
  }

  // Throws unless the request succeeds.
  template <typename Request>
  typename Request::Answer Ask(const Request& request) {
    typename Request::Answer answer{};
    Require(Send(request, &answer));
    return answer;
  }

  // A request of the open session, with the next sequence number and otherwise zero.
  template <typename Request>
  Request New() {
    Request request{};
    request.header = {++sequence_, session_};
    return request;
  }

  template <typename Request>
  Request About(std::string_view uid) {
    auto request = New<Request>();
    request.uid.AssignCut(uid);
    return request;
  }

  // Opens the network-messages account and, if that succeeds, selects its inbox.
  int32_t Open(std::string_view work_folder = wire::kWorkFolder) {
    wire::OpenSessionRequest request{};
    request.account_type = wire::kAccountTypeNetwork;
    request.work_folder.AssignCut(work_folder);
    wire::OpenSessionAnswer answer{};
    const int32_t result = Send(request, &answer);
    session_ = answer.session;
    if (result >= 0) Require(Select("INBOX"));
    return result;
  }

  int32_t Select(std::string_view folder) {
    auto request = New<wire::SelectFolderRequest>();
    request.name.AssignCut(folder);
    return Send(request);
  }

  int32_t Close() { return Send(New<wire::CloseSessionRequest>()); }

  int32_t SetFlags(std::string_view uid, uint32_t flags,
                   wire::FlagScope scope = wire::FlagScope::kEverywhere) {
    auto request = About<wire::SetFlagsRequest>(uid);
    request.flags = flags;
    request.scope = scope;
    return Send(request);
  }

  // Starts a listing of the selected `folder`, and answers its length.
  uint32_t Status(wire::ListMode mode, std::string_view folder = "INBOX") {
    auto request = New<wire::FolderStatusRequest>();
    request.mode = mode;
    request.name.AssignCut(folder);
    return Ask(request).total;
  }

  wire::ListMessagesAnswer Page(wire::ListMode mode, std::string_view before = "") {
    auto request = About<wire::ListMessagesFromRequest>(before);
    request.mode = mode;
    request.count = -kBatchSize;
    return Ask(request);
  }

  // What the library's sync does with the selected `folder`. Throws at the first failure.
  void Sync(std::string_view folder = "INBOX") {
    Walk(wire::ListMode::kFetch, folder);
    Walk(wire::ListMode::kSync, folder);
  }

  // What the library's folder sync does: it stores the folders that only the server has, and drops
  // those that only the store has.
  void SyncFolders() {
    for (const wire::ListMode mode : {wire::ListMode::kFetch, wire::ListMode::kSync}) {
      wire::ListFoldersAnswer page{};
      do {
        auto request = New<wire::ListFoldersRequest>();
        request.mode = mode;
        page = Ask(request);
        for (const wire::FolderListEntry& entry : std::span(page.entries).first(page.count)) {
          if (entry.state == wire::FolderState::kNew) {
            auto create = New<wire::CreateFolderRequest>();
            create.kind = wire::kCreateInCache;
            create.name = entry.name;
            Ask(create);
          } else if (entry.state == wire::FolderState::kGone) {
            auto remove = New<wire::DeleteFolderRequest>();
            remove.kind = wire::kDeleteInCache;
            remove.name = entry.name;
            Ask(remove);
          }
        }
      } while (page.more == 1);
    }
  }

 private:
  static constexpr uint32_t kPatienceUs = 120'000'000;
  static constexpr int32_t kBatchSize = 50;

  static platform::IpcClientConfig Config() {
    platform::IpcClientConfig config;
    std::string_view(wire::kServiceName)
        .copy(config.service_name.data(), config.service_name.size());
    return config;
  }

  static void Require(int32_t result) {
    if (result != 0) throw std::runtime_error("the service answered " + std::to_string(result));
  }

  void Walk(wire::ListMode mode, std::string_view folder) {
    std::string position;
    for (uint32_t remaining = Status(mode, folder); remaining > 0;) {
      const wire::ListMessagesAnswer page = Page(mode, position);
      if (page.count == 0 || page.count > remaining) {
        throw std::runtime_error("a miscounted listing");
      }
      remaining -= page.count;
      for (const wire::MessageListEntry& entry : std::span(page.entries).first(page.count)) {
        const std::string_view uid = entry.uid.view();
        if (entry.marks == wire::kMarkNew) Ask(About<wire::FetchMessageRequest>(uid));
        if (entry.marks == wire::kMarkGone) {
          Require(SetFlags(uid, wire::kFlagDeleted, wire::FlagScope::kCache));
        }
      }
      if (mode == wire::ListMode::kFetch) {
        position = page.entries[0].uid.view();
        Ask(New<wire::CommitRequest>());
      } else {
        Ask(New<wire::ExpungeRequest>());
      }
    }
  }

  platform::IpcClient connection_;
  uint32_t sequence_ = 0;
  uint32_t session_ = 0;
};

}  // namespace orv::test
