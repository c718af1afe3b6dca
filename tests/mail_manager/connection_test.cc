/*
 * Checks the message interface end to end against databases and files that each test prepares:
 * which kinds connect, which folder stays selected, which file a message leads to and what remains
 * after a failure. A test usually writes its rows and files first, then selects a folder, then
 * calls through the fixture's handle and reads the text which that call left behind. Some tests
 * pass the handle by and ask the cache or mailbox manager directly. Hooks on device calls swap or
 * shorten a file in the middle of an operation, and injected faults make one step after another
 * fail.
 */
#include <filesystem>

#include "mail_manager/ipmi_lock.h"
#include "mail_manager/managers/managers.h"
#include "platform/app_manager.h"
#include "platform/kernel.h"
#include "platform/process_manager.h"
#include "store_fixture.h"

namespace orv::mail_manager {
namespace {

using enum MsgsFunction;
using enum MsgsResult;
using test::Call;
using test::Device;

class ConnectionTest : public StoreTest {
 protected:
  // Refused kinds pass through here too, so a null handle must also disconnect with kSuccess.
  // After the disconnect the handle is compared with null and not used again.
  static bool Connects(MsgsFunction function) {
    const MsgsHandle handle = orvMsgsConnect(function);
    EXPECT_EQ(orvMsgsDisconnect(handle), kSuccess);
    return handle != nullptr;
  }

  // Gives back just the status; the path or the contents that the call produced is read afterwards
  // with Result(). The defaults ask for the path of a whole network message.
  MsgsResult Get(const char* uid, const char* part = kPartAll, OutputMode mode = OutputMode::kPath,
                 MsgsFunction function = kConnection, const char* account = "") {
    getInfo info = {};
    info.account.AssignCut(account);
    info.uid.AssignCut(uid);
    info.part.AssignCut(part);
    info.outputMode = mode;
    info.function = function;
    return orvMsgsGetMessage(handle_, &info);
  }

  // Looks for leftovers by trying to use them: a mutex that still opens, a device that still names
  // a folder or a keep-awake hold that can still be given back is a leak. It belongs after Stop(),
  // when no connection should own them.
  static void ExpectNothingHeld() {
    EXPECT_EQ(platform::OpenNamedMutex(kAccessTimeMutexName), platform::kErrNotFound);
    EXPECT_EQ(platform::OpenNamedMutex("MMS_ERROR_PRINT"), platform::kErrNotFound);
    EXPECT_EQ(platform::FolderOfDevice("appdata0:"), "");
    EXPECT_EQ(platform::ReleaseKeepAwake(), platform::kErrNotOwner);
  }
};

TEST_F(ConnectionTest, NeedsAKnownKindAndItsDatabase) {
  // The cache and mailbox kinds are refused for want of their databases, as the same calls succeed
  // further down once these exist; 5 is a value outside the known kinds.
  for (const MsgsFunction function :
       {kConnection, kMailBox, kCache, static_cast<MsgsFunction>(5)}) {
    EXPECT_FALSE(Connects(function));
  }
  EXPECT_TRUE(Connects(kConfig));
  const test::Database cache(test::kCacheDb);
  const test::Database mailbox(test::kMailBoxDb);
  EXPECT_TRUE(Connects(kCache));
  EXPECT_TRUE(Connects(kMailBox));
  // The cache database is still in place, so the refusal that follows comes from the stopped
  // module alone.
  Stop();
  EXPECT_FALSE(Connects(kCache));
}

TEST_F(ConnectionTest, NetworkMessagesNeedASignedInUser) {
  // The fixture's handle was connected while a user was signed in. The calls on it below therefore
  // show that the user is looked up again by each of these operations, not just on connecting.
  Device().SignOut();
  EXPECT_FALSE(Connects(kVunMail));
  EXPECT_EQ(Select("INBOX"), kNotSignedIn);
  EXPECT_EQ(Search({}), kNotSignedIn);
  EXPECT_EQ(orvMsgsSearchGroup(handle_, Request().Record().get(), 0, nullptr), kNotSignedIn);
  EXPECT_EQ(Get("1"), kNotSignedIn);
}

TEST_F(ConnectionTest, RefusesNullHandlesAndRecords) {
  int32_t position = 0;
  // The handle is judged before the record: a null handle gives kInvalidArgument although the
  // record is null as well, and a good handle with a null record gives kError.
  for (const auto& [handle, expected] :
       {std::pair(MsgsHandle(), kInvalidArgument), std::pair(handle_, kError)}) {
    EXPECT_EQ(orvMsgsSelectFolder(handle, nullptr), expected);
    EXPECT_EQ(orvMsgsSearchDb(handle, nullptr), expected);
    EXPECT_EQ(orvMsgsSearchGroup(handle, nullptr, 0, nullptr), expected);
    EXPECT_EQ(orvMsgsSearchMailGroup(handle, nullptr, 0, nullptr), expected);
    EXPECT_EQ(orvMsgsGetMessage(handle, nullptr), expected);
    EXPECT_EQ(getUidOffset(handle, nullptr, position), expected);
    // A null list of names gives kInvalidArgument with either handle, unlike the null records
    // above.
    EXPECT_EQ(createGroupMember(handle, nullptr, 1), kInvalidArgument);
  }
  orvMsgsFreeResult(nullptr);
  EXPECT_EQ(orvMsgsGetResult(nullptr), nullptr);
}

TEST_F(ConnectionTest, ARefusedSelectionKeepsTheFolder) {
  db_.Run(
      "INSERT INTO Folder(FolderID, FolderName, Account, Attribute, LockEnable, Password) VALUES"
      " (2, 'Locked', '', 0, 1, 'secret'), (3, 'Parent', '', 3, 0, ''), (4, 'Odd', '', 0, 0, "
      "'a,b'),"
      " (5, 'Twin', 'a', 0, 0, ''), (6, 'Twin', 'b', 0, 0, '')");
  db_.AddMessages(kInbox, 1);
  db_.AddMessages(2, 2);
  // The inbox is found in whatever case it is written, while "locked" below does not find
  // "Locked".
  ASSERT_EQ(Select("inBox"), kSuccess);

  EXPECT_EQ(Select("locked", kConnection, "", "secret"), kNotFound);
  EXPECT_EQ(Select("Locked", kConnection, "", "Secret"), kWrongPassword);
  EXPECT_EQ(Select("Parent"), kError);
  EXPECT_EQ(Select("Odd"), kError);
  // Twin stands once under account a and once under b, and naming the account does not settle
  // which one is meant.
  EXPECT_EQ(Select("Twin", kConnection, "a"), kNotFound);
  EXPECT_EQ(Select("INBOX", kConfig), kInvalidArgument);
  EXPECT_EQ(Select("INBOX", kCache), kQueryFailed);
  // The inbox holds one message and Locked two, so the list tells which folder is in force. A
  // single row after seven refusals means that none of them replaced the selection, and none
  // cleared it, which would list three.
  EXPECT_EQ(Find({}), "1");

  EXPECT_EQ(Select("Locked", kConnection, "", "secret"), kSuccess);
  EXPECT_EQ(Find({}), "1 2");
}

TEST_F(ConnectionTest, ReadsTheFileOfANetworkMessage) {
  Device().Write("appdata/7.eml", "Subject: x\r\n");
  Device().Write("appdata/empty.eml", "");
  Device().Write("appdata/huge.eml", std::string(3'000'000, 'x'));
  EXPECT_EQ(Get("7"), kSuccess);
  EXPECT_EQ(Result(), "appdata0:/7.eml");
  EXPECT_EQ(Get("7", kPartAll, OutputMode::kContents), kSuccess);
  EXPECT_EQ(Result(), "Subject: x\r\n");
  // An empty file is a success with an empty text, which callers must tell apart from a failed
  // read by the status.
  EXPECT_EQ(Get("empty", kPartAll, OutputMode::kContents), kSuccess);
  EXPECT_EQ(Result(), "");

  EXPECT_EQ(Get("8"), kNotFound);
  EXPECT_EQ(Get("8", kPartAll, OutputMode::kContents), kNotFound);
  EXPECT_EQ(Get("7", kPartHeader), kNotSupported);
  EXPECT_EQ(Get("7", kPartAll, static_cast<OutputMode>(2)), kNotSupported);
  EXPECT_EQ(Get("7", kPartAll, OutputMode::kPath, kConfig), kError);
  EXPECT_EQ(Get("huge", kPartAll, OutputMode::kContents), kReadFailed);
  // The file has 12 bytes when its size is taken and 3 when it is read. A short read must end in
  // kReadFailed, not in a shortened message.
  faults_.OnCall(Call::kFileRead, [](int64_t) {
    Device().Write("appdata/7.eml", "Sub");
    return 0;
  });
  EXPECT_EQ(Get("7", kPartAll, OutputMode::kContents), kReadFailed) << "it shrank";
}

TEST_F(ConnectionTest, ReadsWholeTheFileThatItOpenedWhenItIsReplaced) {
  // The replacement has 12 bytes, fewer than this text, so a size taken from the path after the
  // swap would cut the result short.
  const std::string text = "Subject: x\r\n\r\nA longer text than the one that replaces it.\r\n";
  Device().Write("appdata/7.eml", text);
  bool replaced = false;
  const auto replace = [&](int64_t) {
    // The hook sits on three calls but must swap once, at whichever comes first after the file is
    // open. A rename gives the path a new file and leaves the opened one intact, unlike a write in
    // place.
    if (!std::exchange(replaced, true)) {
      Device().Write("appdata/new.eml", "Subject: y\r\n");
      std::filesystem::rename(Device().Path("appdata/new.eml"), Device().Path("appdata/7.eml"));
    }
    return 0;
  };
  for (const Call call : {Call::kFileStatus, Call::kFileSeek, Call::kFileRead}) {
    faults_.OnCall(call, replace);
  }
  EXPECT_EQ(Get("7", kPartAll, OutputMode::kContents), kSuccess);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(Result(), text);
}

TEST_F(ConnectionTest, AnotherKindHasItsOwnDatabaseFolderAndFiles) {
  test::Database cache(test::kCacheDb);
  cache.AddFolder(2, "INBOX", "other");
  cache.AddFolder(3, "INBOX", "a");
  cache.Insert("Mail", {{"Account", "a"}, {"FolderID", "3"}, {"UID", "77"}});
  db_.AddMessages(kInbox, 1);
  // Without a selected cache folder the row of message 77 is not enough to build its path.
  EXPECT_EQ(Get("77", kPartAll, OutputMode::kPath, kCache, "a"), kNotSupported);

  ASSERT_EQ(Select("INBOX", kCache, "a"), kSuccess);
  EXPECT_EQ(Find({.function = kCache, .account = "a"}), "77");
  // The selection is kept per kind: choosing the cache's inbox leaves the network messages as they
  // were.
  EXPECT_EQ(Find({}), "1");
  // The file is named by folder, message and part. Account a's INBOX is folder 3, so message 77
  // gives 3-77 with an ending for the part; taking the other account's INBOX would give 2-77.
  for (const auto& [part, file] :
       {std::pair(kPartAll, "3-77.eml"), {kPartHeader, "3-77.header"}, {kPartBody, "3-77.body"}}) {
    Device().Write(std::string("ur0/mail/cache/a/") + file, "");
    EXPECT_EQ(Get("77", part, OutputMode::kPath, kCache, "a"), kSuccess);
    EXPECT_EQ(Result(), std::string("ur0:mail/cache/a/") + file);
  }
  EXPECT_EQ(Get("77", "all", OutputMode::kPath, kCache, "a"), kNotSupported);

  Cache manager(nullptr);
  // With no folder in the record, the manager takes it from the message's row, here 3.
  GetRecord without_folder = {.account = "a", .uid = "77", .part = kPartAll};
  oyl::OylString path;
  EXPECT_EQ(manager.get(without_folder, path), kSuccess);
  EXPECT_EQ(path.view(), "ur0:mail/cache/a/3-77.eml");
}

TEST_F(ConnectionTest, NoNameLeadsAPathOutOfItsFolder) {
  test::Database cache(test::kCacheDb);
  cache.Insert("Mail", {{"Account", ".."}, {"FolderID", "3"}, {"UID", "7"}, {"Size", "1"}});
  // Each file lies where one of the names below would lead if it were pasted into the path, such
  // as account ".." to ur0/mail/3-7.eml. As the files exist, kNotFound can only come from refusing
  // the name.
  for (const char* file : {"appdata/sub/7.eml", "ur0/mail/3-7.eml", "ur0/mail/3-7.uid",
                           "ur0/mail/cache/b/3-7.eml", "ur0/mail/cache/a/3-/7.eml"}) {
    Device().Write(file, "");
  }
  EXPECT_EQ(Get("sub/7"), kNotFound);

  Cache manager(nullptr);
  for (GetRecord record : {GetRecord{"..", "7", "3"}, GetRecord{"a/../b", "7", "3"},
                           GetRecord{"a", "7", "../b/3"}, GetRecord{"a", "/7", "3"}}) {
    record.part = kPartAll;
    oyl::OylString path;
    EXPECT_EQ(manager.get(record, path), kNotFound) << path.view();
  }
  // The state still comes from the row of account "..", although no path is built from that name.
  EXPECT_EQ(manager.getMailState("..", "3", "7"), MailState::kStored);
}

TEST_F(ConnectionTest, AMailBoxFindsTheIndexButNoData) {
  test::Database mailbox(test::kMailBoxDb);
  mailbox.Run(
      "INSERT INTO Mail(Account, FolderID, UID, Idx) VALUES('a', 1, 7, 42), ('a', 1, 8, -1)");
  MailBox manager(nullptr);
  oyl::OylString result;
  GetRecord record = {.account = "a", .uid = "7", .FolderID = "1"};
  EXPECT_EQ(manager.get(record, result), kSuccess);
  // The manager hands the index back in the record and leaves the text empty. A stored index of -1
  // is an error, distinct from a missing row.
  EXPECT_EQ(record.index, 42);
  EXPECT_EQ(result.view(), "");
  record.uid = "8";
  EXPECT_EQ(manager.get(record, result), kError);
  record.account = "b";
  EXPECT_EQ(manager.get(record, result), kNotFound);
}

TEST_F(ConnectionTest, TellsTheStateOfAMessage) {
  EXPECT_EQ(Cache(nullptr).getMailState("", "", "1"), MailState::kQueryFailed);
  test::Database cache(test::kCacheDb);
  cache.Run(
      "INSERT INTO Mail(Account, FolderID, UID, Size) VALUES ('a', 3, 'full', 9), ('a', 4, 'full', "
      "9),"
      " ('a', 3, 'empty', 0), ('a', 3, 'F ID 3', 0)");
  Device().Write("ur0/mail/cache/a/3-full.uid", "");
  Device().Write("ur0/mail/cache/a/3-empty.uid", "");
  const struct {
    const char* account;
    const char* folder;
    const char* uid;
    // Size and the .uid file decide together: 9 gives 1 without the file and 2 with it, 0 gives 4
    // and 5. An empty folder matches the row in folder 3 and finds its file; an empty account
    // matches the row but not the file.
    int state;
  } cases[] = {
      {"a", "3", "", -3},    {"b", "3", "full", 0}, {"a", "5", "full", 0},
      {"", "3", "full", 1},  {"a", "4", "full", 1}, {"a", "", "full", 2},
      {"", "3", "empty", 4}, {"a", "", "empty", 5}, {"a", "3", "F ID 3", 7},
  };
  Cache manager(nullptr);
  for (const auto& [account, folder, uid, state] : cases) {
    EXPECT_EQ(static_cast<int>(manager.getMailState(account, folder, uid)), state) << uid;
  }
}

TEST_F(ConnectionTest, AnyFailureGivesAnErrorOrTheRightRowsAndLeavesNothing) {
  db_.AddMessages(kInbox, 3);
  Stop();
  // Taken while stopped, so that each round below can be held to the same figure after its own
  // Stop().
  const size_t free_bytes = test::HeapFreeBytes();
  const auto record = Request{.select = {"UID", "From_", "Size"}, .limit = 2}.Record();
  const char* const kRows = "1,Bob <bob1@example.net>,700 2,Bob <bob2@example.net>,700";
  const std::set<Call> calls = {Call::kHeapAlloc,     Call::kCreateLwMutex, Call::kCreateNamedMutex,
                                Call::kCreateThread,  Call::kStartThread,   Call::kMount,
                                Call::kKeepAwakeTake, Call::kFileOpen,      Call::kFileClose,
                                Call::kFileRead,      Call::kFileSeek,      Call::kFileLock,
                                Call::kFileStatus};
  for (const auto fail : {&test::Faults::FailNth, &test::Faults::FailFrom}) {
    bool fired = true;
    // Round n fails the nth of the listed calls, or in the second pass that one and those after
    // it. Once n exceeds the number of calls made, no fault fires; that last round must succeed
    // and ends the loop.
    for (int n = 1; fired && !HasFailure(); ++n) {
      SCOPED_TRACE(n);
      (faults_.*fail)(calls, n, platform::kErrIo);
      const bool selected = Start() && Select("INBOX") == kSuccess;
      // The window of two before message 3 holds 2 and 1, and with no sort they are listed as 1 2,
      // just like the plain search with limit 2. One expected text thus serves both.
      for (const bool windowed : {false, true}) {
        const std::string rows =
            RowsAfter(windowed ? orvMsgsSearchMailGroup(handle_, record.get(), -2, "3")
                               : orvMsgsSearchDb(handle_, record.get()));
        // A fault may go unnoticed if the rows are right, but wrong or partial rows are never
        // accepted, nor is a failure with no fault behind it.
        if (rows != kRows) {
          EXPECT_TRUE(faults_.Fired() && rows == "failed") << rows;
        }
      }
      Stop();
      // Whether a fault fired is noted before the faults are lifted, and they are lifted before
      // the probes, which call the platform themselves.
      fired = faults_.Fired();
      faults_.Lift();
      EXPECT_TRUE(selected || fired);
      EXPECT_EQ(test::HeapFreeBytes(), free_bytes);
      ExpectNothingHeld();
    }
  }
}

}  // namespace
}  // namespace orv::mail_manager
