/*
 * Checks how the VFS locks a database file, both against another process and among handles in this
 * one. The fixture's `other_` drives the sqlite3 program on the same file: it takes locks that
 * must block ours, and it probes how far our locks let it get. Some tests also watch or fail
 * platform calls through `faults_`, to see when the platform's lock and the keep-awake hold are
 * taken and given back.
 */
#include <list>
#include <thread>

#include "platform/process_manager.h"
#include "port_fixture.h"
#include "support/database.h"

namespace orv::sqlite_port {
namespace {

using test::Call;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kPath[] = "ur0:shared.db";
constexpr int kNone = SQLITE_LOCK_NONE;
constexpr int kShared = SQLITE_LOCK_SHARED;
constexpr int kReserved = SQLITE_LOCK_RESERVED;
constexpr int kExclusive = SQLITE_LOCK_EXCLUSIVE;

class LockTest : public PortTest {
 protected:
  // The highest lock that stock SQLite, in another process, can get right now.
  int OtherProcessReaches() {
    // Climbs from the weakest lock to the strongest: a SELECT needs SHARED, BEGIN IMMEDIATE takes
    // RESERVED, and BEGIN EXCLUSIVE needs the readers gone as well. A step that succeeds ends its
    // transaction, so the probe keeps no lock.
    if (!other_.TryRun("SELECT count(*) FROM Mail")) return kNone;
    if (!other_.TryRun("BEGIN IMMEDIATE; ROLLBACK")) return kShared;
    return other_.TryRun("BEGIN EXCLUSIVE; ROLLBACK") ? kExclusive : kReserved;
  }

  static bool IsKeptAwake() {
    // Asks by releasing: that succeeds only while there is a hold, which is then taken again. The
    // probe thus makes platform calls of its own, which a watch or a plan would see.
    return platform::ReleaseKeepAwake() == 0 && platform::TakeKeepAwake() == 0;
  }

  test::Database other_{"ur0/shared.db"};
};

TEST_F(LockTest, EachLevelShutsOutWhatItShouldInAnotherProcess) {
  VfsFile file(kPath);
  const std::pair<int, int> ours_and_theirs[] = {
      {kShared, kReserved}, {kReserved, kShared}, {kExclusive, kNone}};
  for (const auto& [ours, theirs] : ours_and_theirs) {
    ASSERT_EQ(file.Lock(ours), SQLITE_OK);
    EXPECT_EQ(file.Level(), ours);
    EXPECT_EQ(OtherProcessReaches(), theirs);
  }
  ASSERT_EQ(file.Unlock(kShared), SQLITE_OK);
  EXPECT_EQ(OtherProcessReaches(), kReserved);
  ASSERT_EQ(file.Unlock(kNone), SQLITE_OK);
  EXPECT_EQ(OtherProcessReaches(), kExclusive);
}

TEST_F(LockTest, AnotherProcessKeepsUsBusy) {
  VfsFile file(kPath);
  other_.Run("BEGIN EXCLUSIVE");
  EXPECT_EQ(file.Lock(kShared), SQLITE_BUSY);
  other_.Run("ROLLBACK; BEGIN IMMEDIATE");
  // The handle has no lock yet, so SHARED is taken on the way to RESERVED and stays when the
  // second step is refused.
  EXPECT_EQ(file.Lock(kReserved), SQLITE_BUSY);
  EXPECT_EQ(file.Level(), kShared);
  other_.Run("ROLLBACK; BEGIN; SELECT count(*) FROM Mail");
  EXPECT_EQ(file.Lock(kExclusive), SQLITE_BUSY);
  // PENDING is kept after the refusal, so the same call succeeds below once the reader has left.
  EXPECT_EQ(file.Level(), SQLITE_LOCK_PENDING);
  other_.Run("ROLLBACK");
  EXPECT_EQ(file.Lock(kExclusive), SQLITE_OK);
}

TEST_F(LockTest, AReadOnlyHandleSeesWhoHasReserved) {
  VfsFile reader(kPath, kReadOnly);
  const auto check = [&] {
    int reserved = -1;
    const int result = reader->xCheckReservedLock(reader.get(), &reserved);
    return std::pair(result, reserved);
  };
  ASSERT_EQ(reader.Lock(kShared), SQLITE_OK);
  EXPECT_EQ(check(), std::pair(SQLITE_OK, 0));
  other_.Run("BEGIN IMMEDIATE");
  // The flag is 1 here and for the writer below, but the result tells them apart: SQLITE_BUSY for
  // another process, SQLITE_OK for a handle in this one.
  EXPECT_EQ(check(), std::pair(SQLITE_BUSY, 1));
  other_.Run("ROLLBACK");
  VfsFile writer(kPath);
  ASSERT_EQ(writer.Lock(kReserved), SQLITE_OK);
  EXPECT_EQ(check(), std::pair(SQLITE_OK, 1));
}

TEST_F(LockTest, AnyNumberOfReadersShareOnePlatformLock) {
  faults_.Watch(Call::kFileLock);
  // A list builds the handles in place; a copied VfsFile would close the same open file a second
  // time.
  std::list<VfsFile> readers;
  for (int i = 0; i < 300; ++i) ASSERT_EQ(readers.emplace_back(kPath).Lock(kShared), SQLITE_OK);
  // One reader leaves by unlocking and 298 by closing with the lock still held; neither way may
  // touch the platform's lock while a reader remains.
  readers.front().Unlock(kNone);
  while (readers.size() > 1) readers.pop_front();
  EXPECT_THAT(faults_.Seen(Call::kFileLock), ElementsAre(0x101));
  readers.clear();
  EXPECT_THAT(faults_.Seen(Call::kFileLock), ElementsAre(0x101, 0x110));
}

TEST_F(LockTest, AWriterThatGivesUpFreesTheWayWhileOthersStillRead) {
  VfsFile reader(kPath);
  ASSERT_EQ(reader.Lock(kShared), SQLITE_OK);
  for (const bool by_closing : {false, true}) {
    VfsFile writer(kPath);
    VfsFile latecomer(kPath);
    EXPECT_EQ(writer.Lock(kExclusive), SQLITE_BUSY);
    EXPECT_EQ(writer.Level(), SQLITE_LOCK_PENDING);
    EXPECT_EQ(latecomer.Lock(kShared), SQLITE_BUSY);
    EXPECT_EQ(reader.Lock(kReserved), SQLITE_BUSY);

    EXPECT_EQ(by_closing ? writer.Close() : writer.Unlock(kNone), SQLITE_OK);
    EXPECT_EQ(latecomer.Lock(kShared), SQLITE_OK);
    EXPECT_EQ(OtherProcessReaches(), kReserved);
  }
}

TEST_F(LockTest, ReopeningForWritingKeepsTheReadersLock) {
  VfsFile reader(kPath, kReadOnly);
  ASSERT_EQ(reader.Lock(kShared), SQLITE_OK);
  VfsFile writer(kPath);
  // Had the lock been lost when the writer was opened, the other process would reach EXCLUSIVE.
  EXPECT_EQ(OtherProcessReaches(), kReserved);
  EXPECT_EQ(writer.Lock(kReserved), SQLITE_OK);
}

TEST_F(LockTest, KeepsAwakeFromTheFirstLockToTheLastUnlock) {
  VfsFile plain(kPath);
  ASSERT_EQ(plain.Lock(kShared), SQLITE_OK);
  EXPECT_FALSE(IsKeptAwake());
  VfsFile awake(kPath, kReadOnly | kOpenKeepAwake);
  // Watched only from here, because IsKeptAwake() above makes a release call itself.
  faults_.Watch(Call::kKeepAwakeRelease);
  plain.Unlock(kNone);
  EXPECT_THAT(faults_.Seen(Call::kKeepAwakeRelease), IsEmpty()) << "a hold that was never taken";

  ASSERT_EQ(awake.Lock(kShared), SQLITE_OK);
  ASSERT_EQ(plain.Lock(kShared), SQLITE_OK);
  // The hold lasts as long as the file is locked by some handle, and `plain` still has its lock.
  awake.Unlock(kNone);
  EXPECT_TRUE(IsKeptAwake());
  plain.Unlock(kNone);
  EXPECT_FALSE(IsKeptAwake());
}

TEST_F(LockTest, NoFailureLeavesTheProcessKeptAwake) {
  VfsFile file(kPath, kReadOnly | kOpenKeepAwake);
  for (const Call call : {Call::kKeepAwakeTake, Call::kFileLock}) {
    faults_.FailNth({call}, 1);
    EXPECT_EQ(file.Lock(kShared), SQLITE_IOERR_LOCK);
    EXPECT_EQ(file.Level(), kNone);
    EXPECT_FALSE(IsKeptAwake());
  }
  ASSERT_EQ(file.Lock(kShared), SQLITE_OK);
  // This plan stays in force through Close(), which must still drop the lock and the hold although
  // kFileLock keeps failing.
  faults_.FailFrom({Call::kFileLock}, 1);
  EXPECT_EQ(file.Unlock(kNone), SQLITE_IOERR_LOCK);
  EXPECT_EQ(file.Level(), kShared);
  EXPECT_EQ(file.Close(), SQLITE_OK);
  EXPECT_FALSE(IsKeptAwake());
  EXPECT_EQ(OtherProcessReaches(), kExclusive);
}

TEST_F(LockTest, ConnectionsOnManyThreadsLoseNoWrite) {
  other_.Run("CREATE TABLE counter(n); INSERT INTO counter VALUES(0)");
  const auto add_twenty = [] {
    for (int done = 0; done < 20;) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(kPath, &db), SQLITE_OK);
      const int result = sqlite3_exec(db, "PRAGMA synchronous=OFF; UPDATE counter SET n = n + 1",
                                      nullptr, nullptr, nullptr);
      sqlite3_close(db);
      ASSERT_THAT(result, testing::AnyOf(SQLITE_OK, SQLITE_BUSY));
      // A busy try is repeated on a new connection and not counted, so the threads make 3 * 20 =
      // 60 updates. Two that worked from the same n would leave a smaller sum.
      if (result == SQLITE_OK) ++done;
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) threads.emplace_back(add_twenty);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(other_.Run("SELECT n FROM counter"), "60\n");
}

}  // namespace
}  // namespace orv::sqlite_port
