/*
 * Calls the methods of the VFS directly and compares their answers with the files that really lie
 * in the Device() folder. Faults injected at the platform's seam show how errors are translated
 * and how many platform calls an operation costs. The last test runs a whole database through the
 * public SQLite interface, so that the methods are also used in the order SQLite itself chooses.
 */
#include <array>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>

#include "platform/app_manager.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "port_fixture.h"

namespace orv::sqlite_port {
namespace {

using test::Call;
using test::Device;
using testing::ElementsAre;
using testing::SizeIs;

using VfsTest = PortTest;

// Together with a null name, these flags ask the VFS for a scratch file with a name of its own
// choosing.
constexpr int kTemporary = kWritable | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_DELETEONCLOSE;

// The order of the names is unspecified. A missing folder throws, so an empty answer also proves
// that the folder exists.
std::vector<std::string> NamesIn(const char* folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Device().Path(folder))) {
    names.push_back(entry.path().filename());
  }
  return names;
}

TEST_F(VfsTest, WritesReadsAndTruncates) {
  VfsFile file("ur0:data");
  ASSERT_EQ(file.result, SQLITE_OK);
  EXPECT_EQ(file.Write("abcdef", 2), SQLITE_OK);
  // The write at offset 2 made the file 8 bytes long, with two zero bytes before the text; the cut
  // to 6 drops "ef".
  EXPECT_EQ(file->xTruncate(file.get(), 6), SQLITE_OK);
  EXPECT_EQ(file->xSync(file.get(), SQLITE_SYNC_NORMAL), SQLITE_OK);
  EXPECT_EQ(Device().Read("ur0/data"), std::string("\0\0abcd", 6));

  sqlite3_int64 size = 0;
  EXPECT_EQ(file->xFileSize(file.get(), &size), SQLITE_OK);
  EXPECT_EQ(size, 6);
  std::string buffer = "....";
  EXPECT_EQ(file->xRead(file.get(), buffer.data(), 4, 2), SQLITE_OK);
  EXPECT_EQ(buffer, "abcd");
  // Only "cd" is left from offset 4. SQLite relies on the rest of the buffer being zeroed after a
  // short read, so the old "cd" at its end must go.
  EXPECT_EQ(file->xRead(file.get(), buffer.data(), 4, 4), SQLITE_IOERR_SHORT_READ);
  EXPECT_EQ(buffer, std::string("cd\0\0", 4));

  EXPECT_EQ(file.Close(), SQLITE_OK);
  // The methods stay callable after a close, and the second close is refused. VfsFile's destructor
  // depends on this.
  EXPECT_EQ(file.Close(), SQLITE_IOERR);
}

TEST_F(VfsTest, PlatformFailuresBecomeSqliteCodes) {
  VfsFile file("ur0:data");
  sqlite3_int64 word = 0;
  int answer = 0;
  const auto sync = [&] { return file->xSync(file.get(), 0); };
  // Each case fails the next platform call of one kind and names the SQLite code that must come
  // out. The order matters: the first lock case must leave the file unlocked for the second to
  // reach the platform again, and closing comes last because the others need the open handle.
  const struct {
    Call call;
    std::function<int()> operation;
    int expected;
    // Used by the cases that give no fourth value. The others show that the kind of error counts:
    // an unsupported sync passes as SQLITE_OK, and a busy lock is no I/O error.
    int32_t error = platform::kErrIo;
  } cases[] = {
      {Call::kFileRead, [&] { return file->xRead(file.get(), &word, 1, 0); }, SQLITE_IOERR_READ},
      {Call::kFileWrite, [&] { return file.Write("a", 0); }, SQLITE_IOERR_WRITE},
      {Call::kFileTruncate, [&] { return file->xTruncate(file.get(), 0); }, SQLITE_IOERR_TRUNCATE},
      {Call::kFileSync, sync, SQLITE_IOERR_FSYNC},
      {Call::kFileSync, sync, SQLITE_OK, platform::kErrNotSupported},
      {Call::kFileSeek, [&] { return file->xFileSize(file.get(), &word); }, SQLITE_IOERR_FSTAT},
      {Call::kFileLock, [&] { return file.Lock(SQLITE_LOCK_SHARED); }, SQLITE_IOERR_LOCK},
      {Call::kFileLock, [&] { return file.Lock(SQLITE_LOCK_SHARED); }, SQLITE_BUSY,
       platform::kErrBusy},
      {Call::kFileProbeLock, [&] { return file->xCheckReservedLock(file.get(), &answer); },
       SQLITE_IOERR_LOCK},
      {Call::kFileStatus, [&] { return Vfs()->xAccess(Vfs(), "ur0:data", 0, &answer); },
       SQLITE_IOERR_ACCESS},
      {Call::kFileRemove, [] { return Vfs()->xDelete(Vfs(), "ur0:data", 0); }, SQLITE_IOERR_DELETE},
      {Call::kHeapAlloc, [] { return VfsFile("ur0:other").result; }, SQLITE_NOMEM},
      {Call::kMount, [] { return VfsFile(nullptr, kTemporary).result; }, SQLITE_ERROR},
      {Call::kFileClose, [&] { return file.Close(); }, SQLITE_IOERR},
  };
  for (const auto& [call, operation, expected, error] : cases) {
    faults_.FailNth({call}, 1, error);
    EXPECT_EQ(operation(), expected) << static_cast<int>(call);
  }
}

TEST_F(VfsTest, PartialWritesAreContinued) {
  VfsFile file("ur0:data");
  Device().Write("ur0/data", "......");
  // A positive result is taken as a count, not as an error. The faked call claims 2 bytes but
  // stores none, so the VFS goes on with "cde" at offset 1 + 2 = 3, and the dots at 1 and 2
  // remain.
  faults_.FailNth({Call::kFileWrite}, 1, /*bytes written=*/2);
  EXPECT_EQ(file.Write("abcde", 1), SQLITE_OK);
  EXPECT_EQ(Device().Read("ur0/data"), "...cde");
}

TEST_F(VfsTest, AccessAndDeleteTakeAMissingFileCalmly) {
  Device().Write("ur0/data", "");
  int exists = 0;
  EXPECT_EQ(Vfs()->xAccess(Vfs(), "ur0:data", SQLITE_ACCESS_EXISTS, &exists), SQLITE_OK);
  EXPECT_NE(exists, 0);
  EXPECT_EQ(Vfs()->xDelete(Vfs(), "ur0:data", 0), SQLITE_OK);
  EXPECT_EQ(Vfs()->xAccess(Vfs(), "ur0:data", SQLITE_ACCESS_EXISTS, &exists), SQLITE_OK);
  EXPECT_EQ(exists, 0);
  // Deleting a file that is already gone counts as success.
  EXPECT_EQ(Vfs()->xDelete(Vfs(), "ur0:data", 0), SQLITE_OK);
}

TEST_F(VfsTest, AllSpellingsOfAPathShareOneDescriptor) {
  faults_.Watch(Call::kFileOpen);
  faults_.Watch(Call::kFileControl);
  VfsFile first("ur0:data");
  VfsFile second("ur0:/./data", kReadOnly);
  // The second handle adds no open call, though its path is spelled differently and it asks for
  // reading only.
  EXPECT_THAT(faults_.Seen(Call::kFileOpen), ElementsAre(0x10203));
  EXPECT_THAT(faults_.Seen(Call::kFileControl), ElementsAre(0x1001, 0x1001));

  // Closing one handle must leave the shared descriptor open for the other, which still has to
  // lock through it.
  EXPECT_EQ(first.Close(), SQLITE_OK);
  EXPECT_EQ(second.Lock(SQLITE_LOCK_SHARED), SQLITE_OK);
}

TEST_F(VfsTest, AFileThatCannotBeWrittenOpensForReading) {
  Device().Write("ur0/data", "x");
  faults_.OnCall(Call::kFileOpen, [](int64_t flags) {
    // A result of 0 lets the call go through, so only attempts to open for writing fail and the
    // VFS can fall back to reading.
    return (flags & platform::kOpenWrite) != 0 ? platform::kErrReadOnly : 0;
  });
  VfsFile first("ur0:data", SQLITE_OPEN_READWRITE);
  EXPECT_EQ(first.out_flags, kReadOnly);
  // The failed attempt to reopen it for writing leaves the shared descriptor usable.
  VfsFile second("ur0:data", SQLITE_OPEN_READWRITE);
  EXPECT_EQ(second.out_flags, kReadOnly);
  char byte = 0;
  EXPECT_EQ(first->xRead(first.get(), &byte, 1, 0), SQLITE_OK);
}

TEST_F(VfsTest, RefusesMissingAndExclusivelyOpenFiles) {
  // Without SQLITE_OPEN_CREATE a missing file is an error. The methods stay null, which keeps the
  // destructor from closing a file that was never opened.
  VfsFile missing("ur0:data", SQLITE_OPEN_READWRITE);
  EXPECT_EQ(missing.result, SQLITE_CANTOPEN);
  EXPECT_EQ(missing.get()->pMethods, nullptr);

  VfsFile exclusive("ur0:data", kWritable | SQLITE_OPEN_EXCLUSIVE);
  ASSERT_EQ(exclusive.result, SQLITE_OK);
  // The refusal holds inside the same process too, for as long as `exclusive` is open.
  EXPECT_EQ(VfsFile("ur0:data", kReadOnly).result, SQLITE_CANTOPEN);
}

TEST_F(VfsTest, TemporaryFilesLeaveNothingBehind) {
  faults_.Watch(Call::kMount);
  {
    VfsFile first(nullptr, kTemporary);
    VfsFile second(nullptr, kTemporary);
    ASSERT_EQ(second.result, SQLITE_OK);
    EXPECT_EQ(second.Write("abc", 0), SQLITE_OK);
    // Both files are still open here, yet neither has a name in the folder any more, so even a
    // crash would leave none behind.
    EXPECT_THAT(NamesIn("ur0/temp/scratch"), SizeIs(0));
  }
  // The device is mounted by the first temporary file, not at start, and the second file uses the
  // same mount.
  EXPECT_THAT(faults_.Seen(Call::kMount), ElementsAre(200));
  // Stopping takes the mount away. TearDown() stops SQLite once more after this.
  StopSqlite();
  EXPECT_EQ(platform::FolderOfDevice("temp0:"), "");
}

TEST_F(VfsTest, TemporaryNamesStayWithinTheirFolderAndTheirBuffer) {
  Device().Write("ur0/work/other", "");
  std::string folder = "ur0:work";
  sqlite3_temp_directory = folder.data();
  // Without SQLITE_OPEN_DELETEONCLOSE the file keeps its name, so the pattern can be checked.
  VfsFile kept(nullptr, kWritable);
  EXPECT_THAT(NamesIn("ur0/work"),
              testing::Contains(testing::MatchesRegex("etilqs_[a-zA-Z0-9]{15}")));

  // The folder takes 4 + 235 = 239 characters and the name another 7 + 15 = 22, which must be
  // refused and not cut short. The assignment may move the string's buffer, so the global pointer
  // is set again.
  folder = "ur0:" + std::string(235, 'a');
  sqlite3_temp_directory = folder.data();
  EXPECT_EQ(VfsFile(nullptr, kTemporary).result, SQLITE_CANTOPEN);
  // The global would otherwise point into `folder` after the test has ended.
  sqlite3_temp_directory = nullptr;
}

TEST_F(VfsTest, SeedsFromTheClockAndZeroesTheRest) {
  std::array<char, 16> bytes;
  bytes.fill('x');
  EXPECT_EQ(Vfs()->xRandomness(Vfs(), 4, bytes.data()), 4);
  // A request for 4 bytes must not write a fifth.
  EXPECT_EQ(bytes[4], 'x');

  const platform::Tick before = platform::CurrentTick();
  // Of the 16 bytes 12 count as seed. The last 4 still hold 'x' from the fill, so the zeros found
  // below were written by this call.
  EXPECT_EQ(Vfs()->xRandomness(Vfs(), bytes.size(), bytes.data()), 12);
  platform::Tick tick = 0;
  std::memcpy(&tick, bytes.data(), sizeof(tick));
  EXPECT_GE(tick, before);
  EXPECT_EQ(std::string(&bytes[12], 4), std::string(4, '\0'));
}

TEST_F(VfsTest, CarriesAWholeDatabaseWithItsDatesAndPragmas) {
  // POSIX counts offsets westward, so -9:30 lies 9.5 hours east of UTC: 20:00:01 on December 31
  // becomes 05:30:01 on January 1.
  setenv("TZ", "XYZ-9:30", 1);
  tzset();
  const std::time_t before = std::time(nullptr);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open("ur0:test.db", &db), SQLITE_OK);
  std::vector<std::string> row;
  // Called once for each row; the 0 tells SQLite to go on.
  const auto keep_row = [](void* out, int count, char** values, char**) {
    static_cast<std::vector<std::string>*>(out)->assign(values, values + count);
    return 0;
  };
  EXPECT_EQ(sqlite3_exec(db,
                         "PRAGMA user_version=1; CREATE TABLE t(a); INSERT INTO t VALUES(1);"
                         "BEGIN; INSERT INTO t VALUES(2); ROLLBACK;"
                         "SELECT sum(a), datetime('2020-12-31 20:00:01', 'localtime'), unixepoch()"
                         " FROM t",
                         keep_row, &row, nullptr),
            SQLITE_OK);
  EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
  unsetenv("TZ");

  // The sum is 1 because the inserted 2 was rolled back.
  ASSERT_THAT(row, ElementsAre("1", "2021-01-01 05:30:01", testing::_));
  EXPECT_NEAR(std::stod(row[2]), static_cast<double>(before), 600);
  // The rollback journal must be gone as well.
  EXPECT_THAT(NamesIn("ur0"), ElementsAre("test.db"));
}

}  // namespace
}  // namespace orv::sqlite_port
