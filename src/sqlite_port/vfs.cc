/*
 * Gives SQLite what it needs from the platform outside an open file: finding, opening and deleting
 * files, a random seed, sleep and the time. sqlite3_os_init registers the table of these
 * functions, and SQLite then calls through it. Open makes the path and leaves the rest to
 * OpenFileHandle, whose methods serve the file from then on. sqlite3_os_end gives back the
 * temporary area and takes SQLite's main mutex to do so, so it has to come before the mutexes end.
 */
#include "sqlite_port/vfs.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/thread_manager.h"
#include "sqlite_port/file_handle.h"
#include "sqlite_port/platform_path.h"

namespace orv::sqlite_port {
namespace {

int Open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  auto& handle = *static_cast<FileHandle*>(file);
  // Done before anything can fail: SQLite calls xClose even after a failed open if the methods are
  // not null.
  handle = {};
  PlatformPath path;
  int result = MakePlatformPath(name, path);
  if (result != SQLITE_OK) return result;

  result = OpenFileHandle(path, flags, handle);
  if (result == SQLITE_CANTOPEN && (flags & SQLITE_OPEN_READWRITE) != 0) {
    // The flags go back through out_flags, from which SQLite learns that the file is read-only.
    // READWRITE with CREATE, 6, becomes READONLY with CREATE, 5.
    flags = (flags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    result = OpenFileHandle(path, flags, handle);
  }
  if (result == SQLITE_OK && out_flags != nullptr) *out_flags = flags;
  return result;
}

int Delete(sqlite3_vfs* /*vfs*/, const char* name, int /*sync_directory*/) {
  const int32_t result = platform::RemoveFile(name);
  // A file that is already gone is as good as deleted.
  return result == 0 || result == platform::kErrNotFound ? SQLITE_OK : SQLITE_IOERR_DELETE;
}

int Access(sqlite3_vfs* /*vfs*/, const char* name, int question, int* answer) {
  platform::FileStatus status;
  if (const int32_t result = platform::GetFileStatus(name, status); result != 0) {
    *answer = 0;
    return result == platform::kErrNotFound ? SQLITE_OK : SQLITE_IOERR_ACCESS;
  }
  if (question == SQLITE_ACCESS_EXISTS || question == SQLITE_ACCESS_READ) {
    *answer = static_cast<int>(status.mode & platform::kModeReadable);
  } else if (question == SQLITE_ACCESS_READWRITE) {
    *answer = static_cast<int>(status.mode & (platform::kModeReadable | platform::kModeWritable));
  }
  return SQLITE_OK;
}

int FullPathname(sqlite3_vfs* /*vfs*/, const char* name, int size, char* out) {
  sqlite3_snprintf(size, out, "%s", name);
  return SQLITE_OK;
}

int Randomness(sqlite3_vfs* /*vfs*/, int size, char* out) {
  const platform::Tick tick = platform::CurrentTick();
  const int32_t thread = platform::CurrentThreadId();
  char seed[sizeof(tick) + sizeof(thread)];
  std::memcpy(seed, &tick, sizeof(tick));
  std::memcpy(seed + sizeof(tick), &thread, sizeof(thread));

  // A larger buffer gets zeros after the seed and a smaller one just its beginning; the answer
  // counts the seed bytes alone.
  const int filled = std::min<int>(size, sizeof(seed));
  std::fill(std::copy_n(seed, filled, out), out + size, '\0');
  return filled;
}

int Sleep(sqlite3_vfs* /*vfs*/, int microseconds) {
  platform::DelayThread(microseconds);
  return microseconds;
}

int CurrentTime(sqlite3_vfs* /*vfs*/, double* julian_day) {
  constexpr double kJulianDayOfUnixEpoch = 2440587.5;
  constexpr double kSecondsPerDay = 86400;
  using platform::kTicksPerSecond;
  const platform::Tick now = platform::CurrentTick();
  // The remainder of the tick adds the part of a second. Half a day after the epoch, 43200
  // seconds, gives 2440588.0.
  const double seconds = static_cast<double>(platform::TickToUnixTime(now)) +
                         static_cast<double>(now % kTicksPerSecond) / kTicksPerSecond;
  *julian_day = kJulianDayOfUnixEpoch + seconds / kSecondsPerDay;
  return SQLITE_OK;
}

using Symbol = void (*)();

// SQLite links it into its list, so it is not const.
constinit sqlite3_vfs vfs = [] {
  sqlite3_vfs record = {};
  // Version 1 has no 64-bit clock, so SQLite asks xCurrentTime.
  record.iVersion = 1;
  // SQLite allocates this much for a file, and Open takes that memory as a FileHandle.
  record.szOsFile = sizeof(FileHandle);
  record.mxPathname = kMaxPathname;
  record.zName = kVfsName;
  record.xOpen = Open;
  record.xDelete = Delete;
  record.xAccess = Access;
  record.xFullPathname = FullPathname;
  // No extension can be loaded.
  record.xDlOpen = [](sqlite3_vfs*, const char*) -> void* { return nullptr; };
  record.xDlError = [](sqlite3_vfs*, int, char*) {};
  record.xDlSym = [](sqlite3_vfs*, void*, const char*) -> Symbol { return nullptr; };
  record.xDlClose = [](sqlite3_vfs*, void*) {};
  record.xRandomness = Randomness;
  record.xSleep = Sleep;
  record.xCurrentTime = CurrentTime;
  record.xGetLastError = [](sqlite3_vfs*, int, char*) { return 0; };
  return record;
}();

}  // namespace

int sqlite3_os_init() { return sqlite3_vfs_register(&vfs, /*makeDflt=*/1); }

int sqlite3_os_end() {
  UnmountTemporaryArea();
  return SQLITE_OK;
}

}  // namespace orv::sqlite_port
