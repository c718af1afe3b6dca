/*
 * Exercises the read-only database wrapper by itself, beside a second connection that writes. The
 * fixture's own handle is closed first, so the locks, delays and file calls seen here come from
 * the wrapper. Tests pit the two connections against each other to check waiting, locking and
 * recovery, then damage the file or exhaust memory and storage. After a failure the database must
 * be free for writers again.
 */
#include "mail_manager/sqlite_wrapper.h"

#include <filesystem>

#include "mail_manager/resources.h"
#include "store_fixture.h"

namespace orv::mail_manager {
namespace {

using test::Call;
using test::Device;
using testing::ElementsAre;
using testing::SizeIs;

constexpr char kCount[] = "SELECT count(*) FROM Mail";

class SqliteWrapperTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Clearing the handle as it is closed keeps the fixture from disconnecting the same one a
    // second time.
    orvMsgsDisconnect(std::exchange(handle_, nullptr));
    ASSERT_TRUE(Reopen());
  }
  void TearDown() override {
    // The wrapper closes its database before the fixture takes the surroundings away.
    wrapper_.close();
    StoreTest::TearDown();
  }

  bool Reopen() {
    wrapper_.close();
    return wrapper_.open(getDbPath(MsgsFunction::kVunMail));
  }

  std::string Query(std::string_view sql, Escape escape = Escape::kNone) {
    Rows rows;
    return wrapper_.executeQuery(sql, {}, escape, rows) ? std::string(rows.text.view()) : "failed";
  }

  SqliteWrapper wrapper_;
};

TEST_F(SqliteWrapperTest, WritesEachTypeOfValue) {
  // Blobs and NULLs are written as empty fields, so a row of four empty values is three commas.
  constexpr char kSql[] = "VALUES(12, 0.5, 'a,b', x'41'), (NULL, NULL, '', NULL)";
  EXPECT_EQ(Query(kSql), "12,0.5,a,b,\r\n,,,");
  EXPECT_EQ(Query(kSql, Escape::kCsv), "12,0.5,\"a,b\",\r\n,,,");
  EXPECT_EQ(Query("SELECT UID FROM Mail"), "");
}

TEST_F(SqliteWrapperTest, OpensOnceAndOnlyForReading) {
  // A refused second open must leave the first database in use, as the path and the query below
  // show.
  EXPECT_FALSE(wrapper_.open("ur0:other.db"));
  EXPECT_EQ(wrapper_.path().view(), "appdata0:/messages.db");
  EXPECT_EQ(Query("DELETE FROM Folder"), "failed");
  EXPECT_EQ(Query("SELECT FolderName FROM Folder"), "INBOX");
  EXPECT_TRUE(wrapper_.close());
  EXPECT_FALSE(wrapper_.close());
  EXPECT_EQ(Query(kCount), "failed");
}

TEST_F(SqliteWrapperTest, ReusesAStatementOfTheCaller) {
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare(wrapper_.db(), "SELECT ? || '!'", -1, &statement, nullptr), SQLITE_OK);
  oyl::OylString binds[2];
  Rows rows;
  // The second round works only if the wrapper leaves the statement ready to be bound and run
  // again; the rows are replaced, not appended.
  for (const std::string word : {"a", "b"}) {
    ASSERT_TRUE(binds[0].Assign(word));
    EXPECT_TRUE(wrapper_.executeQuery(statement, "", {binds, 1}, Escape::kNone, rows));
    EXPECT_EQ(rows.text.view(), word + "!");
    EXPECT_EQ(rows.count, 1);
  }
  EXPECT_FALSE(wrapper_.executeQuery(statement, "", binds, Escape::kNone, rows)) << "one too many";
  // SQLite refuses to close a database while a statement is unfinalized. The caller owns this one,
  // so the close succeeds after the caller finalizes it.
  EXPECT_FALSE(wrapper_.close());
  sqlite3_finalize(statement);
  EXPECT_TRUE(wrapper_.close());
}

TEST_F(SqliteWrapperTest, WaitsOutAWriteAndThenSeesIt) {
  int messages = 0;
  // A new connection finds the database busy while it compiles, a used one while it steps.
  for (const bool new_connection : {true, false}) {
    // With a rollback journal SQLite lets readers in during BEGIN IMMEDIATE, yet the query must
    // wait for that writer too.
    for (const char* begin : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
      ASSERT_TRUE(!new_connection || Reopen());
      db_.Run(begin);
      // The number serves as the folder too, so each turn adds one message to a new folder and the
      // expected count equals the turn.
      db_.AddMessages(++messages, 1);
      faults_.Watch(Call::kDelay);
      faults_.OnCall(Call::kDelay, [&](int64_t) {
        // The writer commits during the second delay, so the query must succeed right after
        // exactly two.
        if (faults_.Seen(Call::kDelay).size() == 2) db_.Run("COMMIT");
        return 0;
      });
      EXPECT_EQ(Query(kCount), std::to_string(messages));
      EXPECT_THAT(faults_.Seen(Call::kDelay), ElementsAre(500'000, 500'000));
    }
  }
}

TEST_F(SqliteWrapperTest, AQueryShutsWritersOutAndKeepsTheProcessAwake) {
  constexpr char kWrite[] = "UPDATE Folder SET LastUpdate = LastUpdate + 1";
  // A first query gets the connection's opening work done before the calls are watched.
  ASSERT_EQ(Query(kCount), "0");
  faults_.Watch(Call::kKeepAwakeTake);
  faults_.Watch(Call::kKeepAwakeRelease);
  int reads = 0;
  faults_.OnCall(Call::kFileRead, [&](int64_t) {
    ++reads;
    // Tried during each read, this write must fail; the keep-awake hold has been taken once and
    // not yet given back.
    EXPECT_FALSE(db_.TryRun(kWrite));
    EXPECT_THAT(faults_.Seen(Call::kKeepAwakeTake), SizeIs(1));
    EXPECT_THAT(faults_.Seen(Call::kKeepAwakeRelease), SizeIs(0));
    return 0;
  });
  EXPECT_EQ(Query("SELECT LastUpdate FROM Folder"), "0");
  EXPECT_GT(reads, 0);
  EXPECT_THAT(faults_.Seen(Call::kKeepAwakeRelease), SizeIs(1));
  EXPECT_TRUE(db_.TryRun(kWrite));
}

TEST_F(SqliteWrapperTest, RollingBackLetsWritersIn) {
  // An open transaction keeps its lock after the query has returned, so the writer stays out until
  // the rollback.
  ASSERT_EQ(Query("BEGIN"), "");
  ASSERT_EQ(Query(kCount), "0");
  EXPECT_FALSE(db_.TryRun("DELETE FROM Folder"));
  wrapper_.rollback();
  EXPECT_TRUE(db_.TryRun("DELETE FROM Folder"));
}

TEST_F(SqliteWrapperTest, ADamagedDatabaseFailsWithoutHanging) {
  db_.AddMessages(kInbox, 500);
  const std::string whole = Device().Read(test::kMessagesDb);
  const std::string first_half = whole.substr(0, whole.size() / 2);
  // An empty file, plain junk, a header cut at 50 of its 100 bytes, and a half file alone or
  // padded with junk. Opening succeeds for each because SQLite reads lazily; the query is what
  // fails.
  for (const std::string& contents : {std::string(), std::string(9000, 'x'), whole.substr(0, 50),
                                      first_half, first_half + std::string(whole.size(), '\xff')}) {
    Device().Write(test::kMessagesDb, contents);
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(Query("SELECT sum(Size) FROM Mail"), "failed") << contents.size();
  }
  std::filesystem::remove(Device().Path(test::kMessagesDb));
  EXPECT_FALSE(Reopen());
}

TEST_F(SqliteWrapperTest, TheHalfDoneWriteOfADeadWriterIsNeverRead) {
  constexpr char kSum[] = "SELECT sum(Size) FROM Mail";
  const std::string journal_path = std::string(test::kMessagesDb) + "-journal";
  db_.AddMessages(kInbox, 500);
  // So small a cache spills the changed pages into the database before the commit.
  db_.Run("PRAGMA cache_size=1; BEGIN; UPDATE Mail SET Size = 701");
  const std::string half_done = Device().Read(test::kMessagesDb);
  const std::string journal = Device().Read(journal_path);
  db_.Run("ROLLBACK");
  // Makes sure that changed pages did reach the file, or the test would prove nothing.
  ASSERT_TRUE(half_done != Device().Read(test::kMessagesDb));
  // The database and its journal are put back as they were in mid-transaction, which is what a
  // writer leaves when it dies.
  Device().Write(test::kMessagesDb, half_done);
  Device().Write(journal_path, journal);

  // Playing the journal back needs writing, which this connection may not do, so it must fail and
  // not add up a mix of 700 and 701. After the playback the sum is 500 times 700.
  EXPECT_EQ(Query(kSum), "failed");
  db_.Run(kCount);  // A connection that may write plays the journal back.
  EXPECT_EQ(Query(kSum), "350000");
}

TEST_F(SqliteWrapperTest, RowsThatOutgrowTheHeapFailAndFreeTheDatabase) {
  db_.AddMessages(kInbox, 300);
  // Each row is 10,000 characters, about 3,000,000 in all, collected in memory. The write that
  // follows shows that the lock went with the failed query.
  EXPECT_EQ(Query("SELECT hex(zeroblob(5000)) FROM Mail"), "failed");
  EXPECT_TRUE(db_.TryRun("DELETE FROM Folder"));
}

TEST_F(SqliteWrapperTest, LargeSortsSpillToTemporaryFiles) {
  db_.AddMessages(kInbox, 30'000);
  const std::string queries[] = {
      "SELECT UID,Preview FROM Mail ORDER BY Subject DESC,ROWID limit 1 offset 29000",
      "SELECT count(*),max(p) FROM (SELECT Preview AS p FROM Mail GROUP BY Preview)"};
  for (const std::string& sql : queries) {
    faults_.Watch(Call::kFileWrite);
    // Reading the peak here starts a new measurement for the next query.
    test::TakeHeapPeak();
    EXPECT_EQ(Query(sql) + "\n", db_.Run(".separator ,\n" + sql));
    EXPECT_LT(test::TakeHeapPeak(), 1024u * 1024);
    EXPECT_THAT(faults_.Seen(Call::kFileWrite), testing::Not(testing::IsEmpty()));
    // The third write and those after it find no space, so a sort that has begun to spill must
    // fail, not return a partial order.
    faults_.FailFrom({Call::kFileWrite}, 3, platform::kErrNoSpace);
    EXPECT_EQ(Query(sql), "failed");
    faults_.Lift();
  }
  // Neither the finished nor the failed sorts may leave a temporary file.
  EXPECT_TRUE(std::filesystem::is_empty(Device().Path("ur0/temp/scratch")));
}

}  // namespace
}  // namespace orv::mail_manager
