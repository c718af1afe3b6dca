// The real client's operations, through its executor, against the real service.

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "mail_client/address_field.h"
#include "mail_client/calls/executor.h"
#include "mail_client/mail_api.h"
#include "mail_client/mail_folder_entry.h"
#include "mail_client/mail_group_entry.h"
#include "mail_manager/msg_search.h"
#include "oyl/memory/global_heap.h"
#include "service/server_messages.h"
#include "support/faults.h"
#include "support/scoped_runtime.h"
#include "support/service_process.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using namespace mail_client;
using enum CallId;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr uint32_t kImap = 1;

// An argument that the executor frees.
char* Owned(std::string_view bytes) {
  auto* copy = static_cast<char*>(oyl::GlobalHeapAlloc(bytes.size() + 1));
  copy[bytes.copy(copy, bytes.size())] = '\0';
  return copy;
}

// The messages of a folder of the server.
std::vector<std::string> OnServer(const std::string& folder) {
  std::vector<std::string> messages;
  for (const auto& entry : fs::directory_iterator(Device().Path("server/" + folder))) {
    if (entry.path().extension() != ".eml") continue;
    messages.push_back(Device().Read("server/" + folder + "/" + entry.path().filename().string()));
  }
  return messages;
}

class Operations : public testing::Test {
 protected:
  Operations() {
    current_ = this;
    faults_.ShortenDelays(1000);
    Device().SignIn();
    fs::create_directories(Device().Path("server/INBOX"));
    EXPECT_EQ(Call(kInitialize, &OnReply, 1, 2), kOk);
    EXPECT_EQ(Call(kSetCharset, Encoding::kUtf8), kOk);
    Start(kNetworkAccount);
  }
  ~Operations() override { Call(kTerminate); }

  // Answers the operation's result, which for an asynchronous one is that of its final reply.
  template <typename... Arguments>
  int32_t Call(CallId id, Arguments... arguments) {
    MailCallRecord record;
    record.callId = id;
    record.args = {CallArgument(arguments)...};
    items_.clear();
    final_ = {};
    const int32_t result = ExecuteMailCall(*state_, record);
    return result != 0 ? result : final_.result;
  }

  void Start(int32_t account) {
    ASSERT_EQ(Call(kStartSession, account), kOk);
    session_ = final_.value;
    Select("INBOX");
  }

  void Select(const char* folder) { EXPECT_EQ(Call(kSelectFolder, session_, Owned(folder)), kOk); }

  void Sync() {
    for (const CallId id : {kFetchNewMessages, kSyncMessages}) {
      bool proceed = false;
      do {
        ASSERT_EQ(Call(id, session_, 50, std::exchange(proceed, true)), kOk);
      } while (final_.RemainingCount() > 0);
    }
  }

  std::vector<std::string> Uids(int32_t limit = 0) {
    EXPECT_EQ(Call(kGetMessagesInfo, session_, limit, 0, nullptr, 0, nullptr, 0), kOk);
    return items_;
  }

  int32_t Count() { return Call(kGetMessageCount, session_, nullptr, 0); }

  uint32_t Flags(const std::string& uid) {
    MailMessageInfo info;
    EXPECT_EQ(Call(kGetMessageInfo, session_, uid.c_str(), &info), kOk);
    return info.flags;
  }

  uint32_t Open(const std::string& uid) {
    EXPECT_EQ(Call(kGetMessage, session_, Owned(uid)), kOk);
    return final_.value;
  }

  std::string Text(const std::string& uid) {
    const char* text = nullptr;
    EXPECT_EQ(Call(kGetText, Open(uid), &text), kOk);
    return text ? text : "";
  }

  void AddAccount(uint32_t type) {
    wire::AccountRecord record{};
    record.display_text1.AssignCut("Work");
    record.type = type;
    record.incoming.user.AssignCut("carol");
    record.incoming.host.AssignCut("mail.example.org");
    ASSERT_EQ(Call(kAddAccount, &record), kOk);
  }

  ServiceProcess service_;
  Faults faults_;
  ScopedRuntime runtime_{mail_manager::InitAccessTimeThreadTable};
  std::unique_ptr<ClientState> state_ = std::make_unique<ClientState>();
  uint32_t session_ = 0;
  std::vector<std::string> items_;  // Of the last call, each by its name, UID or id.
  MailReply final_;                 // Only its numbers are still valid.
  MailFolderEntry folder_ = {};     // Likewise, of the last folder that was listed or counted.

 private:
  static void OnReply(const MailReply* reply) { current_->Take(*reply); }

  void Take(const MailReply& reply) {
    const bool is_folder = reply.callId == kGetFolderList || reply.callId == kGetFolderStatus;
    if (is_folder && reply.data) folder_ = *static_cast<const MailFolderEntry*>(reply.data);
    if (reply.sequence == 0) {
      final_ = reply;
    } else if (is_folder) {
      items_.emplace_back(folder_.name);
    } else if (reply.callId == kGetGroupList) {
      items_.emplace_back(static_cast<const MailGroupEntry*>(reply.data)->groupId);
    } else if (reply.callId == kGetMessagesInfo || reply.callId == kGetGroupMessagesInfo) {
      items_.emplace_back(static_cast<const MailMessageInfo*>(reply.data)->uid);
    } else {
      items_.emplace_back(static_cast<const char*>(reply.data));
    }
  }

  static inline Operations* current_ = nullptr;
};

TEST_F(Operations, SyncListReadAndFlag) {
  EXPECT_THAT(Uids(), IsEmpty());
  DeliverMany(130);
  Sync();
  EXPECT_EQ(Count(), 130);
  EXPECT_EQ(Text("77"), "Text 77");
  for (uint32_t bit = wire::kFlagAttachmentUsed; bit > 1; bit >>= 1) {
    if (bit == wire::kFlagDeleted) continue;
    ASSERT_EQ(Call(kSetMessageFlag, session_, Owned("77"), bit, true), kOk);
    EXPECT_EQ(Flags("77"), bit);
    ASSERT_EQ(Call(kSetMessageFlag, session_, Owned("77"), bit, false), kOk);
  }

  for (int uid = 3; uid <= 130; ++uid) {
    fs::remove(Device().Path("server/INBOX/" + std::to_string(uid) + ".eml"));
  }
  Sync();
  EXPECT_THAT(Uids(), UnorderedElementsAre("1", "2"));
  EXPECT_LT(Call(kGetMessage, session_, Owned("77")), 0);
}

TEST_F(Operations, FetchesTheNewestFirstOrFromAUidOn) {
  DeliverMany(12);
  ASSERT_EQ(Call(kFetchNewMessages, session_, 2, false), kOk);
  EXPECT_THAT(items_, ElementsAre("11", "12"));
  EXPECT_EQ(final_.RemainingCount(), 10U);
  ASSERT_EQ(Call(kFetchMessagesFromUid, session_, 3, Owned("9"), /*header_only=*/true), kOk);
  EXPECT_THAT(items_, ElementsAre("9", "10"));
  EXPECT_THAT(Uids(), UnorderedElementsAre("9", "10", "11", "12"));
}

TEST_F(Operations, APageOfTheLargestRowsFitsTheClient) {
  std::string header;
  for (const char* field : {"Subject", "From", "To", "Cc", "X-GrpMsg-TitleID", "X-GrpMsg-TitleName",
                            "X-GrpMsg-Envelope", "X-GrpMsg-ZQCommunicationID"}) {
    header.append(field).append(": ");
    for (int i = 0; i < 400; ++i) header += R"("\"\"\"\"\"\"\"\"\"\"" <a@b>, )";
    header += "\r\n";
  }
  for (int uid = 0; uid < 50; ++uid) {
    Deliver(std::to_string(uid), header + "\r\n" + std::string(1000, '"'));
  }
  Sync();
  TakeHeapPeak();
  EXPECT_EQ(Uids(50).size(), 50U);
  EXPECT_LT(TakeHeapPeak(), oyl::kGlobalHeapSize / 2);
}

TEST_F(Operations, ItsOwnWritesNeverMakeAQueryWait) {
  constexpr int64_t kBusyWaitUs = 500'000;
  DeliverMany(200);
  Sync();
  faults_.Watch(platform::Call::kDelay);
  for (int round = 1; round <= 40; ++round) {
    const std::string uid = std::to_string(round);
    EXPECT_EQ(Uids().size(), 200U);
    EXPECT_EQ(Count(), 200);
    EXPECT_EQ(Flags(uid), 0U);
    EXPECT_EQ(Call(kSetMessageFlag, session_, Owned(uid), wire::kFlagSeen, true), kOk);
    EXPECT_EQ(Call(kStopSession, session_), kOk);
    Start(kNetworkAccount);
  }
  EXPECT_THAT(faults_.Seen(platform::Call::kDelay), testing::Each(testing::Lt(kBusyWaitUs)));
}

TEST_F(Operations, FoldersFollowTheServerAndTheServerFollowsCommands) {
  for (int i = 0; i < 16; ++i)
    Deliver("in" + std::to_string(i), Message("Hi"), "F" + std::to_string(i));
  ASSERT_EQ(Call(kSyncFolders, session_), kOk);
  EXPECT_EQ(items_.size(), 16U);
  Select("F3");
  Sync();
  ASSERT_EQ(Call(kSetMessageFlag, session_, Owned("in3"), wire::kFlagSeen, true), kOk);
  Deliver("later", Message("Hi"), "F3");

  ASSERT_EQ(Call(kRenameFolder, session_, Owned("F3"), Owned("Größe, 'x'")), kOk);
  ASSERT_EQ(Call(kGetFolderStatus, session_, Owned("Größe, 'x'")), kOk);
  EXPECT_EQ(std::pair(folder_.total, folder_.unseen), std::pair(2U, 1U));
  uint64_t tick = 0;
  EXPECT_EQ(Call(kSetFolderLastUpdate, session_, "Größe, 'x'"), kOk);
  EXPECT_EQ(Call(kGetFolderLastUpdate, session_, "Größe, 'x'", &tick), kOk);
  EXPECT_GT(tick, 0U);

  EXPECT_EQ(Call(kCreateFolder, session_, Owned("Made")), kOk);
  EXPECT_LT(Call(kCreateFolder, session_, Owned("Made")), 0);
  EXPECT_LT(Call(kRenameFolder, session_, Owned("Made"), Owned("F1")), 0);
  EXPECT_LT(Call(kDeleteFolder, session_, Owned("inbox")), 0);
  EXPECT_EQ(Call(kDeleteFolder, session_, Owned("Größe, 'x'")), kOk);
  EXPECT_FALSE(Device().Exists("server/Größe, 'x'") || Device().Exists("appdata/in3.eml"));

  for (int i = 0; i < 16; ++i) fs::remove_all(Device().Path("server/F" + std::to_string(i)));
  ASSERT_EQ(Call(kSyncFolders, session_), kOk);
  ASSERT_EQ(Call(kGetFolderList, session_, Owned(""), 0, 0), kOk);
  EXPECT_THAT(items_, ElementsAre("INBOX", "Made"));
  fs::remove_all(Device().Path("server"));
  EXPECT_EQ(Call(kGetFolderStatus, session_, Owned("Made")), kCacheOnly);
}

TEST_F(Operations, CopyMoveAndDelete) {
  for (const char* uid : {"copied", "moved", "deleted"}) Deliver(uid, Message(uid));
  Sync();
  ASSERT_EQ(Call(kCreateFolder, session_, Owned("Archive")), kOk);
  ASSERT_EQ(Call(kSetMessageFlag, session_, Owned("moved"), wire::kFlagSeen, true), kOk);
  EXPECT_EQ(Call(kMessageFolderOp21, session_, Owned("copied"), Owned("Archive")), kOk);
  EXPECT_EQ(Call(kMessageFolderOp22, session_, Owned("moved"), Owned("Archive")), kOk);
  EXPECT_LT(Call(kMessageFolderOp22, session_, Owned("copied"), Owned("Nowhere")), 0);
  EXPECT_EQ(Call(kDeleteMessage, session_, Owned("deleted"), /*expunge=*/true), kOk);

  EXPECT_THAT(Uids(), ElementsAre("copied"));
  EXPECT_THAT(OnServer("INBOX"), ElementsAre(Message("copied")));
  EXPECT_THAT(OnServer("Archive"), UnorderedElementsAre(Message("copied"), Message("moved")));
  Select("Archive");
  for (const std::string& uid : Uids()) {
    EXPECT_EQ(Flags(uid), Text(uid) == "moved" ? wire::kFlagSeen : 0);
  }
}

TEST_F(Operations, ASentMessageLandsInTheOutboxAndCanBeStoredAndReadBack) {
  // In one piece, in several, and as a file.
  for (const size_t size : {10, 9'000, 200'000}) {
    std::string data;
    while (data.size() < size) data += static_cast<char>(data.size() % 251);
    uint32_t message = 0;
    ASSERT_EQ(Call(kCreateMessage, &message), kOk);
    ASSERT_EQ(Call(kSetFrom, message, kUserAddress, nullptr), kOk);
    ASSERT_EQ(Call(kAddRecipient, message, AddressField::kTo, "bob@example.net", "Bob"), kOk);
    ASSERT_EQ(Call(kAddRecipient, message, AddressField::kBcc, "eve@example.net", nullptr), kOk);
    ASSERT_EQ(Call(kAddBodyText, message, "Hello"), kOk);
    ASSERT_EQ(Call(kAddAttachmentData, message, PartType::kOctetStream, data.data(), size, "a"),
              kOk);
    ASSERT_EQ(Call(kSendMessage, message, kNetworkAccount), kOk);
    ASSERT_EQ(Call(kStoreMessage, message, session_, Owned("INBOX")), kOk);

    EXPECT_EQ(OnServer("Outbox"), OnServer("INBOX"));
    const std::string uid = Uids().at(0);
    const char* attached = nullptr;
    uint32_t attached_size = 0;
    ASSERT_EQ(Call(kGetAttachedData, Open(uid), 1, &attached, &attached_size), kOk);
    EXPECT_TRUE(std::string_view(attached, attached_size) == data) << size;

    const fs::path sent = fs::directory_iterator(Device().Path("server/Outbox"))->path().stem();
    EXPECT_EQ(Device().Read("server/Outbox/" + sent.string() + ".envelope"),
              "From alice@example.net\nTo bob@example.net\nTo eve@example.net\n");
    fs::remove_all(Device().Path("server/Outbox"));
    ASSERT_EQ(Call(kDeleteMessage, session_, Owned(uid), true), kOk);
  }
}

TEST_F(Operations, MessagesAmongTheSamePeopleAreAGroup) {
  Deliver("1", Message("From Bob"));
  Deliver("2", "From: alice@example.net\r\nTo: bob@example.net\r\n\r\nFrom Alice");
  Deliver("3", Message("With Carol", "Cc: carol@example.net\r\n"));
  Sync();
  const char* const members[] = {"bob@example.net", kUserAddress};
  const char* found = nullptr;
  ASSERT_EQ(Call(kGetGroupIdByMembers, session_, &members[0], 2, &found), kOk);
  const std::string group = found;

  ASSERT_EQ(Call(kGetGroupList, session_, 0, 0), kOk);
  EXPECT_THAT(items_, UnorderedElementsAre(group, testing::Ne(group)));
  ASSERT_EQ(Call(kGetGroupMessagesInfo, session_, group.c_str(), 0, 0, nullptr, 0, nullptr, 0),
            kOk);
  EXPECT_THAT(items_, UnorderedElementsAre("1", "2"));
}

TEST_F(Operations, EachMailAccountHasItsOwnServerAndCache) {
  Deliver("1", Message("Of the network account"));
  Sync();
  int32_t slot = 0;
  for (const auto& [type, name] : {std::pair{kImap, "carol@mail.example.org"},
                                   {wire::kAccountTypePop, "carol@mail.example.org_POP"}}) {
    const std::string inbox = std::string(".accounts/") + name + "/INBOX";
    for (int uid = 1; uid <= 60; ++uid) Deliver(std::to_string(uid), Message(name), inbox);
    AddAccount(type);
    Start(slot++);
    Sync();
    EXPECT_EQ(Count(), 60);
    EXPECT_EQ(Text("1"), name);

    // More than one batch of them: for POP, the client reopens its session after each.
    for (int uid = 3; uid <= 60; ++uid) {
      fs::remove(Device().Path("server/" + inbox + "/" + std::to_string(uid) + ".eml"));
    }
    Sync();
    EXPECT_EQ(Call(kDeleteMessage, session_, Owned("2"), true), kOk);
    EXPECT_THAT(Uids(), ElementsAre("1"));
    EXPECT_EQ(OnServer(inbox).size(), 1U);
    EXPECT_EQ(Call(kSetFolderLastUpdate, session_, "INBOX"), kOk);
  }
  EXPECT_TRUE(Device().Exists("ur0/mail/cache/carol@mail.example.org/1-1.eml"));

  std::array<uint32_t, 2> unseen = {};
  EXPECT_EQ(Call(kGetServicePair, &unseen), kOk);
  EXPECT_THAT(unseen, ElementsAre(2, 1));
  EXPECT_EQ(Call(kGetServiceValue), 3);
  EXPECT_EQ(Call(kDeleteAccount, 0), kOk);
  EXPECT_EQ(Call(kGetAccountCount), 1);
  EXPECT_LT(Call(kStartSession, 0), 0);
}

TEST_F(Operations, SettingsAndNoticesAreAnswered) {
  AddAccount(kImap);
  EXPECT_EQ(Call(kSendAccountSlot, 0), kOk);
  EXPECT_EQ(Call(kServiceCommand8197), kOk);
  EXPECT_EQ(Call(kSetFetchInterval, 15, true), kOk);
  EXPECT_EQ(Call(kSendSessionValue, session_, 1), kOk);
  EXPECT_EQ(Call(kSessionCommand8225, session_), kOk);
  EXPECT_EQ(Call(kNotifyMessageId, Owned("<1@example.net>"), Owned(kUserAddress)), kOk);
  const std::string empty_record(sizeof(wire::AccountRecord), '\0');
  EXPECT_EQ(Call(kQueryAccountSettings, 0, Owned(empty_record)), kOk);
}

}  // namespace
}  // namespace orv::test
