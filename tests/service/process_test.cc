#include <csignal>
#include <thread>

#include "service/service_fixture.h"
#include "support/eventually.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class Process : public ServiceTest {
 protected:
  // A stored folder that holds the message `uid` with `flags`.
  void StoreFolder(const std::string& folder, const std::string& uid, uint32_t flags) {
    Deliver(uid, Message("Hello"), folder);
    auto create = client_->New<wire::CreateFolderRequest>();
    create.name.AssignCut(folder);
    client_->Ask(create);
    ASSERT_EQ(client_->Select(folder), wire::kResultOk);
    client_->Sync(folder);
    ASSERT_EQ(client_->SetFlags(uid, flags), wire::kResultOk);
  }

  // Kills the service in a rename that the server has and the store has not, and starts it again.
  void KillInRename(const std::string& from, const std::string& to) {
    // Another writer of the database holds the rename up once the server has its side of it.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(Device().Path("appdata/messages.db").c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread renaming([&] {
      auto rename = client_->New<wire::RenameFolderRequest>();
      rename.old_name.AssignCut(from);
      rename.new_name.AssignCut(to);
      client_->Send(rename);
    });
    EXPECT_TRUE(Eventually([&] { return fs::exists(Device().Path("server/" + to)); }));
    service_->Kill();
    renaming.join();
    sqlite3_close(writer);
    Start();
  }
};

TEST_F(Process, ASecondServiceSaysSoAndLeavesTheFirstAlone) {
  EXPECT_THROW(ServiceProcess{Device().Path("second.log")}, std::runtime_error);
  EXPECT_THAT(Device().Read("second.log"), HasSubstr("already runs"));
  EXPECT_EQ(WireClient().Open(), wire::kResultBusy);
}

TEST(FirstStart, CreatesPrivatelyWhatIsMissingButNoServer) {
  fs::remove_all(Device().Path());
  const ServiceProcess service;
  for (const char* path : {"app0", "appdata/messages.db", "ur0/mail/cache/cache.db",
                           "ur0/mail/mailbox/mail.db", "ur0/mail/mailbox/config.db"}) {
    ASSERT_TRUE(Device().Exists(path)) << path;
    EXPECT_EQ(fs::status(Device().Path(path)).permissions() & ~fs::perms::owner_all,
              fs::perms::none)
        << path;
  }
  EXPECT_FALSE(Device().Exists("server"));
}

TEST_F(Process, KilledInASyncItLosesNoFlagAndListsOnlyWholeMessages) {
  constexpr int kMessages = 400;
  DeliverMany(kMessages);
  std::vector<std::string> flagged;
  // The sync goes from the highest UID down, and commits at every fiftieth.
  for (const int kill_at : {390, 351, 250, 151}) {
    const std::string uid = std::to_string(flagged.size() + 1);
    client_->Ask(client_->About<wire::FetchMessageRequest>(uid));
    ASSERT_EQ(client_->SetFlags(uid, wire::kFlagSeen), wire::kResultOk);
    flagged.push_back(uid);

    std::thread killer([&, pid = service_->pid()] {
      const fs::path file = Device().Path("appdata/" + std::to_string(kill_at) + ".eml");
      EXPECT_TRUE(Eventually([&] { return fs::exists(file); }));
      kill(pid, SIGKILL);
    });
    EXPECT_THROW(while (true) client_->Sync(), std::runtime_error);
    killer.join();
    service_->Kill();
    Start();

    EXPECT_THAT(Rows("PRAGMA integrity_check"), ElementsAre("ok"));
    EXPECT_EQ(Rows("SELECT UID FROM Mail WHERE Seen ORDER BY UID"), flagged);
    ASSERT_EQ(StoredUids(), Files("appdata"));
    for (const std::string& stored : StoredUids()) {
      EXPECT_EQ(Device().Read("appdata/" + stored + ".eml"),
                Device().Read("server/INBOX/" + stored + ".eml"));
    }
  }
  client_->Sync();
  EXPECT_EQ(StoredUids().size(), size_t{kMessages});
}

TEST_F(Process, KilledInAFolderRenameItLosesNoFlag) {
  StoreFolder("Old", "1", wire::kFlagSeen);
  KillInRename("Old", "New");

  client_->SyncFolders();
  ASSERT_EQ(client_->Select("New"), wire::kResultOk);
  client_->Sync("New");
  EXPECT_THAT(Rows("SELECT FolderName, UID, Seen FROM Mail JOIN Folder USING (FolderID)"),
              ElementsAre("New|1|1"));
}

TEST_F(Process, FinishesARenameThatAKillCutShortBeforeItRenamesAgain) {
  StoreFolder("Old", "1", wire::kFlagSeen);
  StoreFolder("Other", "2", wire::kFlagFlagged);
  KillInRename("Old", "New");

  auto rename = client_->New<wire::RenameFolderRequest>();
  rename.old_name.AssignCut("Other");
  rename.new_name.AssignCut("Renamed");
  client_->Ask(rename);
  client_->SyncFolders();
  EXPECT_THAT(Rows("SELECT FolderName, UID, Seen, Flags FROM Mail JOIN Folder USING (FolderID) "
                   "ORDER BY FolderName"),
              ElementsAre("New|1|1|000000", "Renamed|2|0|010000"));
  EXPECT_THAT(Files("appdata"), ElementsAre("1", "2"));
}

TEST_F(Process, FinishesARenameThatAKillCutShortBeforeItCreatesAFolder) {
  StoreFolder("Old", "1", wire::kFlagSeen);
  KillInRename("Old", "New");

  auto create = client_->New<wire::CreateFolderRequest>();
  create.kind = wire::kCreateOnServer;
  create.name.AssignCut("New");
  EXPECT_LT(client_->Send(create), 0);
  client_->SyncFolders();
  EXPECT_THAT(Rows("SELECT FolderName, UID, Seen FROM Mail JOIN Folder USING (FolderID)"),
              ElementsAre("New|1|1"));
}

TEST_F(Process, AFileThatWasLostOrCutIsFetchedAgain) {
  DeliverMany(2);
  client_->Sync();
  ASSERT_EQ(client_->SetFlags("1", wire::kFlagSeen), wire::kResultOk);
  fs::resize_file(Device().Path("appdata/1.eml"), 10);
  fs::remove(Device().Path("appdata/2.eml"));

  for (const std::string uid : {"1", "2"}) {
    EXPECT_EQ(client_->Ask(client_->About<wire::FetchMessageRequest>(uid)).text.view(),
              Device().Read("server/INBOX/" + uid + ".eml"));
  }
  EXPECT_THAT(Rows("SELECT UID, Seen FROM Mail ORDER BY UID"), ElementsAre("1|1", "2|0"));
}

}  // namespace
}  // namespace orv::test
