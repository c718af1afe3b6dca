// The link, the client's life, sessions and folders.
#include <atomic>
#include <filesystem>
#include <thread>

#include "executor_fixture.h"
#include "mail_client/mail_folder_entry.h"
#include "mail_manager/ipmi_lock.h"
#include "support/eventually.h"

namespace orv::mail_client {
namespace {

using enum CallId;
using test::Device;
using LinkTest = ExecutorTest;
using LifecycleTest = ExecutorTest;
using SessionTest = ExecutorTest;
using FolderTest = ExecutorTest;

// The command decides how the answer is read. Commands 4096 to 8191 count 1 as success and turn it
// into 0, and 0 or -17 there is a plain -1. At the neighbours 4095 and 8192 the other reading
// holds: 0 and 1 pass through, 2 and 4 become 0, and a few negative words have codes of their own,
// such as -15 to -18. The rest, like -14 and -16, end as -1.
TEST(ServiceResultTest, BecomesTheClientsCode) {
  const struct {
    uint32_t command;
    // Wide enough for negative words and for literals like 0x80686201 in one table; the cast in
    // the loop then narrows them to the negative 32-bit value with the same bits.
    int64_t word;
    int32_t expected;
  } cases[] = {{5, 0, 0},
               {5, 1, 1},
               {5, 2, 0},
               {5, 4, 0},
               {5, 5, -1},
               {5, -14, -1},
               {5, -15, -18},
               {5, -16, -1},
               {5, -17, -100},
               {5, -32, -115},
               {5, -33, -1},
               {5, 0x80686201, -13},
               {5, 0x80686202, -19},
               {5, 0x80686203, -20},
               {5, 0x80686204, -1},
               {5, 0x80686205, -21},
               {5, 0x80686206, -22},
               {5, 0x80000000, -1},
               {4095, 0, 0},
               {4096, 0, -1},
               {4096, 1, 0},
               {8191, -17, -1},
               {8192, 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(MapServiceResult(wire::Command{c.command}, static_cast<int32_t>(c.word)), c.expected)
        << c.command << " answered " << c.word;
  }
}

// A wait that times out or is interrupted is repeated, so one exchange makes three waits here:
// timeout, interruption, success. A failed invoke is not waited for at all, which is why the count
// stays at 3.
TEST_F(LinkTest, WaitsOnAfterTimeoutsButNotAfterFailures) {
  int waits = 0;
  faults_.OnCall(test::Call::kIpcWait, [&](int64_t) {
    ++waits;
    return waits == 1   ? platform::kErrWaitTimeout
           : waits == 2 ? platform::kErrIpcWaitInterrupted
                        : 0;
  });
  EXPECT_EQ(Call(kServiceCommand8197), 0);
  EXPECT_EQ(waits, 3);

  faults_.FailNth({test::Call::kIpcInvoke}, 1);
  EXPECT_EQ(Call(kServiceCommand8197), -1);
  EXPECT_EQ(waits, 3);
  // A failure after the invoke must still use up that exchange's answer. The next call has to
  // return 2; a 1 would mean that answers and requests had slipped by one.
  for (const auto call : {test::Call::kIpcWait, test::Call::kIpcGetResult}) {
    faults_.FailNth({call}, 1);
    service_.Answer(8200, Body(8).Word(4, 1));
    EXPECT_EQ(Call(kGetServiceValue), -1);
    service_.Answer(8200, Body(8).Word(4, 2));
    EXPECT_EQ(Call(kGetServiceValue), 2) << "the answer to the failed exchange was taken";
  }
}

// A lost service is not reconnected by the next command, nor by Terminate: only Initialize
// connects again. A failed Initialize can be repeated, and a further one on a live connection
// returns 0 without connecting.
TEST_F(LinkTest, FailsOnceTheServiceOrTheConnectionIsGone) {
  service_.HangUp(8197);
  EXPECT_EQ(Call(kServiceCommand8197), -1);
  EXPECT_EQ(Call(kServiceCommand8197), -1);
  Call(kTerminate);
  EXPECT_EQ(Call(kServiceCommand8197), -1);

  faults_.FailNth({test::Call::kIpcConnect}, 1);
  EXPECT_EQ(Initialize(), -1);
  EXPECT_EQ(Initialize(), 0);
  faults_.Watch(test::Call::kIpcConnect);
  EXPECT_EQ(Initialize(), 0);
  EXPECT_TRUE(faults_.Seen(test::Call::kIpcConnect).empty());
  EXPECT_EQ(Call(kServiceCommand8197), 0);
}

TEST_F(LinkTest, AnExchangeWaitsForAnAccessTimeReport) {
  faults_.Watch(test::Call::kOpenNamedMutex);
  std::atomic<bool> released = false;
  // Until `released` is set an invoke fails, so an exchange that ran ahead of the lock would
  // return -1 and fail the check in the thread.
  faults_.OnCall(test::Call::kIpcInvoke, [&](int64_t) { return released ? 0 : platform::kErrIo; });
  // Declared outside the block because the join has to come after the lock is gone; joining while
  // `report` is held would wait for a thread that waits for this one.
  std::thread exchange;
  {
    const mail_manager::ScopedIpmiLock report;
    exchange = std::thread([&] { EXPECT_EQ(Call(kServiceCommand8197), 0); });
    // The first open of the mutex is that of `report`, the second that of the exchange. Two opens
    // therefore show that the thread has reached the lock.
    EXPECT_TRUE(
        test::Eventually([&] { return faults_.Seen(test::Call::kOpenNamedMutex).size() == 2; }));
    // Set before the block ends, so that the exchange finds it true as soon as it gets the lock.
    released = true;
  }
  exchange.join();
}

// Neither an unknown call id nor a repeated kInitialize sends a final reply. kNoOperation does
// send one, but under the id kDeleteMessage. A refused charset leaves the one in force, 1,
// unchanged.
TEST_F(LifecycleTest, UnknownAndEmptyOperationsDoNothing) {
  EXPECT_EQ(Call(CallId{84}), 0);
  EXPECT_FALSE(final_);
  EXPECT_EQ(Call(kInitialize, nullptr, 1, 2), 0);
  EXPECT_FALSE(final_);
  EXPECT_EQ(Call(kCancel, 1), -1);
  EXPECT_EQ(Post(kNoOperation, 9), 0);
  EXPECT_EQ(final_->callId, kDeleteMessage);
  EXPECT_EQ(Call(kSetCharset, 3), -8);
  EXPECT_EQ(Call(kSetCharset, -1), -8);
  EXPECT_EQ(Call(kGetCharset), 1);
  EXPECT_EQ(service_.TakeCommands(), Commands());
}

// The symbolic link itself is removed, while the file in the folder it points to stays. A second
// Terminate returns 0 without opening a directory.
TEST_F(LifecycleTest, TerminateRemovesTheWorkFolderWithoutFollowingLinks) {
  Device().Write("ur0/temp/attach/mailwork/a/b/c/d/file", "x");
  Device().Write("ur0/temp/attach/other/file", "x");
  std::filesystem::create_directory_symlink("../other",
                                            Device().Path("ur0/temp/attach/mailwork/link"));
  EXPECT_EQ(Call(kTerminate), 0);
  EXPECT_FALSE(Device().Exists("ur0/temp/attach/mailwork"));
  EXPECT_TRUE(Device().Exists("ur0/temp/attach/other/file"));
  EXPECT_EQ(platform::FolderOfDevice("temp1:"), "");

  faults_.Watch(test::Call::kDirectoryOpen);
  EXPECT_EQ(Call(kTerminate), 0);
  EXPECT_TRUE(faults_.Seen(test::Call::kDirectoryOpen).empty());

  // Depth is limited: `deep` has five nested folders below it, a to e, and is refused, while
  // mailwork with its four went. Starting at `a` leaves four, b to e, which is accepted.
  Device().Write("ur0/deep/a/b/c/d/e/file", "x");
  EXPECT_EQ(RemoveFolderTree("ur0:deep", true, 0), -1);
  EXPECT_EQ(RemoveFolderTree("ur0:deep/a", false, 0), 0);
  // With false as second argument the starting folder is emptied but kept; is_empty would throw if
  // it were gone.
  EXPECT_TRUE(std::filesystem::is_empty(Device().Path("ur0/deep/a")));
}

// When the disconnect reports that the connection is in use, Terminate has to keep its handle. The
// command afterwards works without a new Initialize.
TEST_F(LifecycleTest, AConnectionThatIsStillInUseIsKept) {
  faults_.FailNth({test::Call::kIpcDisconnect}, 1, platform::kErrIpcStillInUse);
  Call(kTerminate);
  EXPECT_EQ(Call(kServiceCommand8197), 0);
}

// Account -1 opens the network account, and 5 and -2 are refused with -2. The refused starts and
// stops send nothing, so just commands 1 and 27 arrive. Word 0 numbers the requests: 1 for the
// login and 2 for the close.
TEST_F(SessionTest, OpensAndClosesTheNetworkAccount) {
  EXPECT_EQ(Post(kStartSession, -1), -1) << "there is no database yet";
  database_.emplace();
  EXPECT_EQ(Post(kStartSession, 5), -2);
  EXPECT_EQ(Post(kStartSession, -2), -2);

  // The answer carries the session handle in word 4 and the account name from byte 8. Its result 1
  // is passed on as a success, and the handle, 9, is what kStopSession must be given.
  service_.Answer(1, Body(264).Word(4, 9).Text(8, "alice@example.net"), 1);
  EXPECT_EQ(Post(kStartSession, -1), 1) << "cache only";
  EXPECT_EQ(final_->value, 9);
  EXPECT_EQ(final_->bytes, "alice@example.net");
  EXPECT_EQ(Post(kStopSession, 8), -3);
  EXPECT_EQ(Post(kStopSession, 9), 0);
  EXPECT_EQ(Post(kStopSession, 9), -3);
  ASSERT_EQ(service_.TakeCommands(), (Commands{1, 27}));
  EXPECT_EQ(service_.Sent(1).bytes(), Body(1056)
                                          .Word(0, 1)
                                          .Word(4, 3)
                                          .Text(8, "ur0:temp/attach/mailwork")
                                          .Word(1044, kProcessId)
                                          .bytes());
  EXPECT_EQ(service_.Sent(27).bytes(), Body(8).Word(0, 2).Word(4, 9).bytes());

  // 256 characters fill the field from byte 8 to the end at 264 with no terminator, so the client
  // must stop by itself and keeps 255.
  service_.Answer(1, Body(264).Text(8, std::string(256, 'j')));
  EXPECT_EQ(Post(kStartSession, -1), 0);
  EXPECT_EQ(final_->bytes, std::string(255, 'j'));
  // Twelve bytes are too short for the answer. It is refused as a whole: even the handle 9, which
  // did arrive, is not passed on.
  service_.Answer(1, Body(12).Word(4, 9).Text(8, "half"));
  EXPECT_EQ(Post(kStartSession, -1), -1);
  EXPECT_EQ(final_->value, 0);
}

TEST_F(SessionTest, LogsInToAMailAccountWithItsRecord) {
  database_.emplace(test::kCacheDb);
  AnswerAccount(kImap);
  EXPECT_EQ(Post(kStartSession, 2), 0);
  EXPECT_EQ(final_->dataLength, 0);
  ASSERT_EQ(service_.TakeCommands(), (Commands{8194, 8192, 1}));
  Body login(1056);
  // Each Word and Text call changes `login` itself. The second comparison therefore starts from
  // the words set for the first and has to put 1052 back to 0.
  login.Word(0, 1).Word(4, kImap).Text(8, "ur0:temp/attach/mailwork").Word(264, 993).Word(268, 11);
  login.Word(272, 12).Text(276, "mail.example").Text(532, "bob").Text(788, "secret");
  EXPECT_EQ(service_.Sent(1).bytes(), login.Word(1044, kProcessId).Word(1052, 256).bytes());

  // The updated record is used for the next login, which sends command 1 without asking for the
  // account by 8194 and 8192 again. With bytes 1 and 7 at 3115, word 1048 goes from 0 to 1 and
  // word 1052 from 256 to 0.
  EXPECT_EQ(Call(kUpdateAccount, AccountRecordBody(kImap).Text(3115, "\1\7").bytes().data()), 0);
  EXPECT_EQ(Post(kStartSession, 2), 0);
  ASSERT_EQ(service_.TakeCommands(), (Commands{8193, 1}));
  EXPECT_EQ(service_.Sent(1).bytes(), login.Word(0, 2).Word(1048, 1).Word(1052, 0).bytes());

  const std::string longest(255, 'x');
  Call(kUpdateAccount,
       AccountRecordBody(kPop).Text(780, longest).Text(1044, longest).bytes().data());
  EXPECT_EQ(Post(kStartSession, 2), -8) << "the account text does not fit";
}

// If command 27 fails the session stays open, so the same handle can be stopped again. A start
// that the service refuses must give back what it took from the heap for the store, which the
// equal free sizes before and after three attempts show.
TEST_F(SessionTest, TheStoreConnectionIsNeitherLeakedNorFreedTwice) {
  OpenNetworkInbox();
  service_.Fail(27);
  EXPECT_EQ(Post(kStopSession, kSession), -1);
  EXPECT_EQ(Post(kStopSession, kSession), 0);
  const size_t free_bytes = test::HeapFreeBytes();
  for (int i = 0; i < 3; ++i) {
    service_.Fail(1, kServiceBusy);
    EXPECT_EQ(Post(kStartSession, -1), -13);
  }
  EXPECT_EQ(test::HeapFreeBytes(), free_bytes);
  // The second start comes without a stop between, so it meets a store connection that is still
  // open.
  EXPECT_EQ(Post(kStartSession, -1), 0);
  EXPECT_EQ(Post(kStartSession, -1), 0);
  // Terminate closes the connection that is still open, so the end of the state frees nothing.
  EXPECT_EQ(Call(kTerminate), 0);
  const size_t free_after_terminate = test::HeapFreeBytes();
  client_.reset();
  EXPECT_EQ(test::HeapFreeBytes(), free_after_terminate);
  client_ = std::make_unique<ClientState>();
}

TEST_F(FolderTest, SelectingClosesTheFolderBefore) {
  OpenNetworkInbox();
  database_->AddFolder(2, "Entw\xC3\xBCrfe");
  // With charset 0 the folder names are handed over as UTF-16; the request to the service carries
  // them as UTF-8.
  Call(kSetCharset, 0);
  // An answer of 1 to command 26, which closes the folder selected before, does not stop the
  // selection; kServiceBusy further down does, and command 5 is then not sent.
  service_.Fail(26, 1);
  EXPECT_EQ(Post(kSelectFolder, kSession, u"Entw\u00FCrfe"), 0);
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 26, 5}));
  EXPECT_EQ(service_.Sent(26).bytes(), Body(12).Word(0, 5).Word(4, kSession).bytes());
  EXPECT_EQ(service_.Sent(5).bytes(),
            Body(524).Word(0, 6).Word(4, kSession).Text(12, "Entw\xC3\xBCrfe").bytes());

  service_.Fail(26, kServiceBusy);
  EXPECT_EQ(Post(kSelectFolder, kSession, u"INBOX"), -13);
  // No command 26 goes out this time: after the failed close the old folder no longer counts as
  // selected. Command 5 is sent first, and the lookup in the store fails only after it.
  EXPECT_EQ(Post(kSelectFolder, kSession, u"\u4E00"), -1) << "the store lacks it";
  EXPECT_EQ(service_.TakeCommands(), (Commands{2, 26, 2, 5}));
}

// The checks have an order: the session handle (-3), then a missing or empty name (-4), then its
// length (-8). A folder field has 512 bytes, so 512 characters leave no room for the terminator.
TEST_F(FolderTest, BadArgumentsAreRefusedBeforeAnythingIsSent) {
  OpenNetworkInbox();
  const std::string too_long(512, 'f');
  for (const CallId id : {kCreateFolder, kDeleteFolder, kSelectFolder, kGetFolderStatus}) {
    EXPECT_EQ(Post(id, kSession + 1, "a"), -3);
    EXPECT_EQ(Post(id, kSession, ""), -4);
    EXPECT_EQ(Post(id, kSession, nullptr), -4);
    EXPECT_EQ(Post(id, kSession, too_long), -8);
  }
  // Selecting has a tighter limit than the other folder calls: 256 characters are already too
  // many.
  EXPECT_EQ(Post(kSelectFolder, kSession, std::string(256, 'f')), -8);
  EXPECT_EQ(Post(kRenameFolder, kSession, "a", ""), -4);
  // An empty new name is noticed before the length of the old one, hence -4 and not -8.
  EXPECT_EQ(Post(kRenameFolder, kSession, too_long, ""), -4);
  EXPECT_EQ(Post(kRenameFolder, kSession, "a", too_long), -8);
  EXPECT_EQ(Post(kGetFolderList, kSession, nullptr, 0, 0), -4);
  // An empty string is a valid filter for the list, unlike null, so the -8 here comes from the
  // negative number.
  EXPECT_EQ(Post(kGetFolderList, kSession, "", -1, 0), -8);
  EXPECT_EQ(Post(kGetFolderList, kSession, too_long, 0, 0), -8);
  EXPECT_EQ(Post(kSyncFolders, 0), -3);
  EXPECT_EQ(service_.TakeCommands(), Commands());
}

// Each operation sends command 2 first, and that takes a request number too. The commands 17, 18
// and 19 therefore carry 5, 7 and 9 in word 0.
TEST_F(FolderTest, CreatesRenamesAndDeletes) {
  OpenMailInbox(kImap);
  EXPECT_EQ(Post(kCreateFolder, kSession, "a"), 0);
  EXPECT_EQ(Post(kRenameFolder, kSession, "a", "b"), 0);
  service_.Fail(19, -17);
  EXPECT_EQ(Post(kDeleteFolder, kSession, "b"), -100);
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 17, 2, 18, 2, 19}));
  EXPECT_EQ(service_.Sent(17).bytes(),
            Body(528).Word(0, 5).Word(4, kSession).Word(8, 2).Text(16, "a").bytes());
  EXPECT_EQ(service_.Sent(18).bytes(),
            Body(1036).Word(0, 7).Word(4, kSession).Text(12, "a").Text(524, "b").bytes());
  EXPECT_EQ(service_.Sent(19).bytes(),
            Body(524).Word(0, 9).Word(4, kSession).Text(12, "b").bytes());
}

// Syncing folders succeeds without sending anything. A new folder is still created, but with 0 in
// word 8 of command 17, where an IMAP account sends 2.
TEST_F(FolderTest, APopAccountHasNoFoldersOnItsServer) {
  OpenMailInbox(kPop);
  EXPECT_EQ(Post(kSyncFolders, kSession), 0);
  EXPECT_EQ(Post(kCreateFolder, kSession, "a"), 0);
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 17}));
  EXPECT_EQ(service_.Sent(17).WordAt(8), 0);
}

// A page has a header of 20 bytes and room for seven folders of 520 bytes: 20 + 7 * 520 = 3660.
// Word 12 is the count and word 16 tells whether another page follows. The kind of an entry sits
// in the upper half of its first word.
Body FolderPage(const std::vector<std::pair<uint32_t, std::string>>& folders, bool more = false) {
  Body page = Body(3660).Word(12, folders.size()).Word(16, more);
  for (size_t i = 0; i < folders.size(); ++i) {
    page.Word(20 + 520 * i, folders[i].first << 16).Text(28 + 520 * i, folders[i].second);
  }
  return page;
}

// Two passes run over the service's list. The first creates the entries of kind 1 and skips the
// others, and the second deletes those of kind 3, so "later" and "earlier" are left alone. Pages
// of the second pass carry 1 in word 4. Items are numbered across both passes.
TEST_F(FolderTest, SyncCreatesNewFoldersThenDeletesThoseThatAreGone) {
  OpenNetworkInbox();
  service_.Answer(16, FolderPage({{1, "new"}, {0, "same"}, {3, "later"}}, true));
  service_.Answer(16, FolderPage({{1, "newer"}}));
  service_.Answer(16, FolderPage({{1, "earlier"}, {3, "gone"}}).Word(4, 1));
  EXPECT_EQ(Post(kSyncFolders, kSession), 0);
  EXPECT_EQ(ItemTexts(), (Texts{"new", "newer", "gone"}));
  EXPECT_EQ(ItemNumbers(), (Numbers{1, 2, 3}));
  EXPECT_EQ(items_[0].dataLength, 0);
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 16, 17, 16, 17, 16, 19}));
  EXPECT_EQ(service_.Sent(16).bytes(), Body(528).Word(0, 5).Word(4, kSession).Word(8, 2).bytes());
  // Asking for the next page repeats the request byte for byte, including its number 5, although
  // command 17 has taken 6 in between.
  EXPECT_EQ(service_.Sent(16, 1).bytes(), service_.Sent(16).bytes());
  EXPECT_EQ(service_.Sent(16, 2).bytes(), Body(528).Word(0, 8).Word(4, kSession).bytes());
  EXPECT_EQ(service_.Sent(17).bytes(),
            Body(528).Word(0, 6).Word(4, kSession).Text(16, "new").bytes());
  EXPECT_EQ(service_.Sent(19).bytes(),
            Body(524).Word(0, 9).Word(4, kSession).Word(8, 1).Text(12, "gone").bytes());

  // In order: word 4 of the wrong pass, eight entries where seven fit, one entry without its
  // bytes, a name without a terminator, a cut header, and an empty page that promises more, which
  // could otherwise be asked for without end. Each stops the sync before anything is created.
  for (const Body& page :
       {FolderPage({}).Word(4, 1), FolderPage({}).Word(12, 8), Body(20).Word(12, 1),
        FolderPage({{1, std::string(512, 'f')}}), Body(12), FolderPage({}, true)}) {
    service_.Answer(16, page);
    EXPECT_EQ(Post(kSyncFolders, kSession), -1);
    EXPECT_EQ(service_.TakeCommands(), (Commands{2, 16}));
  }
}

// Command 25 goes out with 2 in word 8 and, if that fails, again with 1 under the same number. The
// call returns 1 when the second attempt answered. If both fail, the second error counts: -15
// becomes -18.
TEST_F(FolderTest, StatusFallsBackToTheCache) {
  OpenNetworkInbox();
  service_.Fail(25);
  service_.Answer(25, Body(16).Word(4, 30).Word(8, 4));
  EXPECT_EQ(Post(kGetFolderStatus, kSession, "a"), 1);
  ASSERT_EQ(final_->bytes.size(), sizeof(MailFolderEntry));
  const auto* entry = static_cast<const MailFolderEntry*>(final_->data);
  EXPECT_EQ(entry->total, 30);
  EXPECT_EQ(entry->unseen, 4);
  ASSERT_EQ(service_.TakeCommands(), (Commands{2, 25, 25}));
  Body request = Body(524).Word(0, 5).Word(4, kSession).Text(12, "a");
  EXPECT_EQ(service_.Sent(25).bytes(), request.Word(8, 2).bytes());
  EXPECT_EQ(service_.Sent(25, 1).bytes(), request.Word(8, 1).bytes());

  EXPECT_EQ(Post(kGetFolderStatus, kSession, "a"), 0);
  service_.Fail(25);
  service_.Fail(25, -15);
  EXPECT_EQ(Post(kGetFolderStatus, kSession, "a"), -18);
}

TEST_F(FolderTest, ListsTheAccountsFoldersFromTheStore) {
  OpenMailInbox(kImap);
  // Attribute bits are rearranged on the way out: 17 (bits 0 and 4) becomes 3, and 102 (bits 1, 2,
  // 5 and 6) becomes 60. Folder 5 belongs to another account and must not show up.
  database_->Run(R"(
      INSERT INTO Folder (FolderID, Account, FolderName, Attribute, LastUpdate) VALUES
        (2, 'bob@mail.example', 'Work/b', 102, 0), (3, 'bob@mail.example', 'Work/a,"1"', 17, 0),
        (4, 'bob@mail.example', 'Work', 0, 63900000000000000), (5, 'other', 'Work/c', 0, 0);
      INSERT INTO Mail (FolderID, UID, Seen) VALUES (3, '1', 1), (3, '2', 0), (3, '3', 0);)");
  Texts folders;
  on_item_ = [&](const MailReply& reply) {
    const auto& entry = *static_cast<const MailFolderEntry*>(reply.data);
    folders.push_back(Shown(entry.name) + " " + entry.separator + " " +
                      std::to_string(entry.attributes) + " " + std::to_string(entry.unseen) +
                      " of " + std::to_string(entry.total));
  };
  // "Work" matches three folders in order of name. Skipping one leaves the two below it, and they
  // keep their places in the whole list, 2 and 3. A limit of 0, as in the next call, sets no
  // limit.
  EXPECT_EQ(Post(kGetFolderList, kSession, "Work", 10, 1), 0);
  EXPECT_EQ(folders, (Texts{"Work/a,\"1\" / 3 2 of 3", "Work/b / 60 0 of 0"}));
  EXPECT_EQ(ItemNumbers(), (Numbers{2, 3}));
  EXPECT_EQ(Post(kGetFolderList, kSession, "", 0, 0), 0);
  EXPECT_EQ(items_.size(), 4);

  EXPECT_EQ(Call(kFolderExists, kSession, "Work"), 1);
  // Another account's folder, an empty name and an overlong one all count as not found, and so
  // does a wrong session handle: this call answers 0 and not an error code.
  for (const std::string& name : Texts{"Work/c", "", std::string(300, 'f')}) {
    EXPECT_EQ(Call(kFolderExists, kSession, name.c_str()), 0) << name;
  }
  EXPECT_EQ(Call(kFolderExists, kSession + 1, "Work"), 0);

  uint64_t tick = 1;
  EXPECT_EQ(Call(kGetFolderLastUpdate, kSession, "Work", &tick), 0);
  EXPECT_EQ(tick, 63900000000000000);
  // An unknown folder is no error: the call returns 0 and overwrites the old tick with 0.
  EXPECT_EQ(Call(kGetFolderLastUpdate, kSession, "none", &tick), 0);
  EXPECT_EQ(tick, 0);
  EXPECT_EQ(Call(kGetFolderLastUpdate, kSession, nullptr, &tick), -4);
  EXPECT_EQ(Call(kGetFolderLastUpdate, kSession, "Work", nullptr), -8);

  // Without the table the list fails, but the other two answer as if the folder were unknown. Only
  // a failed allocation makes kGetFolderLastUpdate return -1.
  database_->Run("DROP TABLE Folder");
  EXPECT_EQ(Post(kGetFolderList, kSession, "", 0, 0), -1);
  EXPECT_EQ(Call(kFolderExists, kSession, "Work"), 0);
  EXPECT_EQ(Call(kGetFolderLastUpdate, kSession, "Work", &tick), 0);
  faults_.FailNth({test::Call::kHeapAlloc}, 1);
  EXPECT_EQ(Call(kGetFolderLastUpdate, kSession, "Work", &tick), -1);

  EXPECT_EQ(Post(kStopSession, kSession), 0);
  EXPECT_EQ(Call(kFolderExists, 0, "Work"), 0) << "the store is closed";
  EXPECT_EQ(Call(kGetFolderLastUpdate, 0, "Work", &tick), 0);
}

}  // namespace
}  // namespace orv::mail_client
