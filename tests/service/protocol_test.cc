#include "mail_client/wire/account_bodies.h"
#include "mail_client/wire/sending_bodies.h"
#include "mail_client/wire/text_commands.h"
#include "service/service_fixture.h"
#include "support/eventually.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

using Protocol = ServiceTest;

constexpr char kWorkFolder[] = "ur0/temp/attach/mailwork";

std::string MessageOfSize(size_t size) {
  std::string message = Message("");
  for (int i = 0; message.size() < size; ++i) message += std::to_string(i) + " ";
  return message.substr(0, size);
}

TEST_F(Protocol, TheAccountIsBusyUntilItsHolderClosesOrGoesAway) {
  std::optional<WireClient> other(std::in_place);
  EXPECT_EQ(other->Open(), wire::kResultBusy);
  EXPECT_EQ(client_->Open(), wire::kResultOk) << "the holder may open it again";
  EXPECT_EQ(client_->Close(), wire::kResultOk);
  EXPECT_EQ(other->Open(), wire::kResultOk);
  EXPECT_EQ(client_->Open(), wire::kResultBusy);
  other.reset();
  EXPECT_TRUE(Eventually([&] { return client_->Open() == wire::kResultOk; }));
}

TEST_F(Protocol, OfflineItServesWhatIsStoredAndSignedOutNothing) {
  Deliver("1", Message("Hello"));
  client_->Sync();
  fs::remove_all(Device().Path("server"));

  EXPECT_EQ(client_->Open(), wire::kResultCacheOnly);
  EXPECT_EQ(client_->Ask(client_->About<wire::FetchMessageRequest>("1")).text.view(),
            Message("Hello"));
  EXPECT_EQ(client_->SetFlags("1", wire::kFlagSeen | wire::kFlagDeleted), wire::kResultOk);
  EXPECT_LT(client_->Send(client_->New<wire::ExpungeRequest>()), 0);
  EXPECT_LT(client_->Send(wire::BeginSendingRequest{}), 0);
  EXPECT_THAT(Rows("SELECT Seen FROM Mail"), ElementsAre("1"));
  EXPECT_FALSE(Device().Exists("server"));

  Device().SignOut();
  EXPECT_EQ(client_->Open(), wire::kResultFailed);
}

TEST_F(Protocol, PiecesGoOnUnderOneSequenceNumberAndStartAfreshUnderANewOne) {
  const std::string message = MessageOfSize(32'767);
  Deliver("1", message);
  client_->Ask(client_->About<wire::FetchMessageRequest>("1"));

  const auto request = client_->About<wire::FetchMessageRequest>("1");
  std::string received;
  wire::FetchMessageAnswer piece{};
  do {
    piece = client_->Ask(request);
    ASSERT_EQ(piece.is_file, 0U);
    ASSERT_EQ(piece.text.view().size(), piece.length);
    received += piece.text.view();
  } while (piece.more == 1 && received.size() <= message.size());
  EXPECT_EQ(received, message);
  EXPECT_THAT(StoredUids(), ElementsAre("1")) << "opening a message stores it";
}

TEST_F(Protocol, LargeMessagesShareOneCopyThatGoesWithTheClient) {
  Deliver("1", MessageOfSize(32'768));
  Deliver("2", MessageOfSize(50'000));
  client_->Sync();
  std::string copy;
  for (const std::string uid : {"1", "2"}) {
    const auto answer = client_->Ask(client_->About<wire::FetchMessageRequest>(uid));
    ASSERT_EQ(answer.is_file, 1U);
    ASSERT_THAT(answer.text.c_str(), testing::StartsWith("ur0:temp/attach/mailwork/"));
    copy = std::string(answer.text.view()).replace(3, 1, "/");
    EXPECT_EQ(Device().Read(copy), Device().Read("appdata/" + uid + ".eml"));
  }
  Deliver("3", MessageOfSize(60'000));
  client_->Sync();
  EXPECT_EQ(Files(kWorkFolder).size(), 1U);
  EXPECT_EQ(Device().Read(copy).size(), 50'000U) << "a fetch leaves the open message alone";

  client_.reset();
  EXPECT_TRUE(Eventually([&] { return !Device().Exists(copy); }));
}

TEST_F(Protocol, MalformedRequestsAreRefused) {
  Deliver("1", Message("Hello"));
  client_->Sync();
  const std::vector<std::byte> ones(wire::kMaxBodySize, std::byte{1});
  for (const uint32_t number : {0, 1, 3, 5, 6, 7, 13, 20, 27, 129, 132, 4098, 4114, 5000, 8193}) {
    const wire::Command command{number};
    for (const size_t size : {1, 7, 3839}) {
      EXPECT_EQ(client_->Exchange(command, std::span(ones).first(size)),
                wire::IsTextCommand(command) ? wire::kTextResultFailed : wire::kResultFailed)
          << "command " << number << " of " << size << " bytes";
    }
  }

  auto unterminated = client_->New<wire::SetFlagsRequest>();
  std::fill(std::begin(unterminated.uid.bytes), std::end(unterminated.uid.bytes), '1');
  EXPECT_LT(client_->Send(unterminated), 0);
  for (const int32_t count : {54, -54, INT32_MIN}) {
    auto list = client_->New<wire::ListMessagesRequest>();
    list.count = count;
    EXPECT_LT(client_->Send(list), 0) << count;
  }
  for (const auto& [total, length] : {std::pair{3740, 3740}, {10, 5}, {5, 10}}) {
    auto store = client_->New<wire::StoreMessageRequest>();
    store.total = total;
    store.length = length;
    EXPECT_LT(client_->Send(store), 0) << length << " of " << total;
  }
  EXPECT_LT(client_->Send(wire::ReadAccountRequest{wire::kAccountSlots}), 0);
  EXPECT_LT(client_->SetFlags("unknown", wire::kFlagSeen), 0);

  auto flag = client_->About<wire::SetFlagsRequest>("1");
  flag.flags = wire::kFlagSeen;
  EXPECT_LT(WireClient().Send(flag), 0) << "the session is another client's";
  EXPECT_THAT(Rows("SELECT UID, Seen FROM Mail"), ElementsAre("1|0"));
  EXPECT_EQ(client_->Send(flag), wire::kResultOk);
}

TEST_F(Protocol, NoNameLeadsOutOfItsFolder) {
  Device().Write("server/secret.eml", "Secret");
  Device().Write("ur0/secret", "Secret");
  fs::create_directories(Device().Path(kWorkFolder));
  fs::create_directory_symlink(Device().Path("ur0"), Device().Path(kWorkFolder) / "link");

  for (const char* name : {"../secret", "../appdata", "..", ".", "", "/etc", "a/b", "a\nb"}) {
    EXPECT_LT(client_->Send(client_->About<wire::FetchMessageRequest>(name)), 0) << name;
    auto create = client_->New<wire::CreateFolderRequest>();
    create.kind = wire::kCreateOnServer;
    create.name.AssignCut(name);
    EXPECT_LT(client_->Send(create), 0) << name;
  }
  for (const std::string_view path :
       {"ur0:secret", "ur0:temp/attach/../../secret", "ur0:temp/attach/mailwork/link/secret"}) {
    auto store = client_->New<wire::StoreMessageRequest>();
    store.is_file = 1;
    store.total = store.length = path.size();
    store.text.AssignCut(path);
    EXPECT_LT(client_->Send(store), 0) << path;
  }
  EXPECT_THAT(Rows("SELECT FolderName FROM Folder UNION SELECT UID FROM Mail"),
              ElementsAre("INBOX"));
  EXPECT_LT(client_->Open("ur0:temp/attach/../../mail"), 0);

  wire::WriteAccountRequest account{};
  account.record.incoming.user.AssignCut("../../escape");
  client_->Ask(account);
  wire::OpenSessionRequest open{};
  open.work_folder.AssignCut(wire::kWorkFolder);
  open.login.user = account.record.incoming.user;
  EXPECT_LT(client_->Send(open), 0);
}

TEST_F(Protocol, TextCommandsBindTheirValuesAndNeedTheAccount) {
  const auto execute = [](WireClient& client, const std::string& tick, const std::string& folder) {
    client.SendText(wire::Command::kTextHeader, wire::kNetworkTextHeader);
    client.SendText(wire::Command::kTextBody,
                    "LastUpdate=" + tick + "\r\nWHERE FolderName,=," + folder + "\r\nTABLE Folder");
    return client.Exchange(wire::Command::kTextExecute, {});
  };
  WireClient stranger;
  EXPECT_EQ(execute(*client_, "12345678901234", "inbox"), wire::kTextResultOk);
  EXPECT_EQ(execute(*client_, "1", "x' OR '1'='1"), wire::kTextResultFailed);
  EXPECT_EQ(execute(*client_, "2, Password = 'x'", "INBOX"), wire::kTextResultFailed);
  EXPECT_EQ(execute(stranger, "3", "INBOX"), wire::kTextResultFailed);
  EXPECT_THAT(Rows("SELECT LastUpdate, Password FROM Folder"), ElementsAre("12345678901234|"));
}

TEST_F(Protocol, AccessTimesAreWrittenOnlyWhenNoQueryCanBeUnderWay) {
  const auto accessed = [] { return Rows("SELECT UID FROM Mail WHERE AccessTime <> ''"); };
  const auto report = [&](const std::string& text) {
    EXPECT_EQ(client_->SendText(wire::Command::kAccessTimeReport, text), wire::kTextResultOk);
  };
  DeliverMany(12);
  client_->Sync();
  const std::string at = "AT " + Rows("SELECT FolderID FROM Folder").at(0) + ",";

  report("PACKET 2\r\nFUNCTION VunMail\r\n" + at + "404\r\n" + at + "1");
  report("2\r\n");
  client_->Ask(client_->New<wire::KeepAliveRequest>());
  EXPECT_THAT(accessed(), IsEmpty());
  EXPECT_EQ(client_->Close(), wire::kResultOk);
  EXPECT_THAT(accessed(), ElementsAre("12"));

  report("FUNCTION VunMail\r\n" + at + "3\r\n");
  EXPECT_THAT(accessed(), ElementsAre("12"));
  EXPECT_TRUE(service_->Stop());
  EXPECT_THAT(accessed(), testing::UnorderedElementsAre("12", "3"));
}

TEST_F(Protocol, AccountsOutliveTheServiceButTheirPasswordsReachNoFile) {
  wire::WriteAccountRequest write{};
  write.record.slot = 3;
  write.record.incoming.user.AssignCut("carol");
  write.record.incoming.password.AssignCut("swordfish in");
  write.record.outgoing.password.AssignCut("swordfish out");
  client_->Ask(write);
  EXPECT_EQ(client_->Ask(wire::ReadAccountRequest{3}).record.incoming.password.view(),
            "swordfish in");
  wire::OpenSessionRequest failing{};
  failing.work_folder.AssignCut(wire::kWorkFolder);
  failing.login.password = write.record.incoming.password;
  EXPECT_LT(client_->Send(failing), 0);

  service_->Kill();
  Start();
  EXPECT_THAT(client_->Ask(wire::ListAccountsRequest{}).in_use, ElementsAre(0, 0, 0, 1, 0));
  EXPECT_EQ(client_->Ask(wire::ReadAccountRequest{3}).record.incoming.user.view(), "carol");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Device().Path())) {
    if (!entry.is_regular_file()) continue;
    const std::string contents =
        Device().Read(entry.path().lexically_relative(Device().Path()).c_str());
    EXPECT_EQ(contents.find("swordfish"), std::string::npos) << entry;
  }
}

}  // namespace
}  // namespace orv::test
