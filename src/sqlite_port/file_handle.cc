/*
 * Carries SQLite's calls on an open file to the descriptor and the lock that the handles of one
 * path share. OpenFileHandle attaches the handle to the path's node and then gives it the method
 * table, through which SQLite calls from there on. A method reaches the node through a Shared, so
 * the node's mutex is held while the descriptor or the lock is in use. Close ends this: it gives
 * up the handle's lock level first and its reference to the node last.
 */
#include "sqlite_port/file_handle.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "sqlite_port/mutex_methods.h"
#include "sqlite_port/vfs.h"

namespace orv::sqlite_port {
namespace {

constexpr int kSectorSize = 512;

// The tuning hint that the device gets for each open.
constexpr uint32_t kTuneCommand = 0x1001;
constexpr std::array<uint32_t, 8> kTuneBlock = {0, 0, 0, 4096, 0, 8, 0, 0};

// SQLITE_FCNTL_DB_UNCHANGED, which SQLite's public header does not name.
constexpr int kFileControlDbUnchanged = static_cast<int>(0xCA093FA0);

// A handle's shared state, with the node's mutex held. Reads and writes take it too, since an open
// for writing can replace the descriptor.
class Shared {
 public:
  // The node must not be null, so this is for a handle between OpenFileHandle and Close. A
  // temporary, as in Shared(file).file().Sync(), holds the mutex to the end of the full
  // expression; a method that needs it for several steps names the object.
  explicit Shared(sqlite3_file* file)
      : handle_(*static_cast<FileHandle*>(file)), guard_(handle_.node->mutex()) {}

  platform::File& file() const { return handle_.node->file(); }
  FileLock& lock() const { return handle_.node->lock(); }
  int& level() const { return handle_.lock_level; }

 private:
  FileHandle& handle_;
  const MutexGuard guard_;
};

int Close(sqlite3_file* file) {
  auto& handle = *static_cast<FileHandle*>(file);
  if (handle.node == nullptr) return SQLITE_IOERR;
  // The temporary gives the node's mutex back at the end of this statement. Detach takes SQLite's
  // main mutex, which comes before a node's mutex in the order of locking, and may delete the node
  // along with its mutex.
  Shared(file).lock().Abandon(handle.lock_level);
  return OpenFileNode::Detach(std::exchange(handle.node, nullptr));
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  const int64_t count = Shared(file).file().ReadAt(buffer, amount, offset);
  if (count == amount) return SQLITE_OK;
  if (count < 0) return SQLITE_IOERR_READ;
  // SQLite relies on zeros after the end of the file. If 100 bytes are asked for and 24 are there,
  // bytes 24 to 99 of the buffer are cleared.
  std::memset(static_cast<std::byte*>(buffer) + count, 0, amount - count);
  return SQLITE_IOERR_SHORT_READ;
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  const Shared shared(file);
  // A write may be taken in parts: after 1000 of 4096 bytes the next round writes 3096 from data +
  // 1000. A count of 0 would repeat for ever, so it ends the loop as a full disk.
  for (int64_t done = 0; done < amount;) {
    const int64_t count = shared.file().WriteAt(static_cast<const std::byte*>(data) + done,
                                                amount - done, offset + done);
    if (count <= 0) return count == 0 ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    done += count;
  }
  return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  return Shared(file).file().Truncate(size) < 0 ? SQLITE_IOERR_TRUNCATE : SQLITE_OK;
}

int Sync(sqlite3_file* file, int /*flags*/) {
  const int32_t result = Shared(file).file().Sync();
  // A device that has no sync must not make commits fail.
  return result == 0 || result == platform::kErrNotSupported ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  const int64_t end = Shared(file).file().Seek(0, platform::SeekOrigin::kEnd);
  if (end < 0) return SQLITE_IOERR_FSTAT;
  *size = end;
  return SQLITE_OK;
}

int Lock(sqlite3_file* file, int level) {
  const Shared shared(file);
  return shared.lock().Raise(shared.level(), level);
}

int Unlock(sqlite3_file* file, int level) {
  const Shared shared(file);
  return shared.lock().Lower(shared.level(), level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
  bool reserved = false;
  const int result = Shared(file).lock().CheckReserved(reserved);
  *out = reserved ? 1 : 0;
  return result;
}

int FileControl(sqlite3_file* file, int operation, void* argument) {
  switch (operation) {
    case SQLITE_FCNTL_LOCKSTATE:
      *static_cast<int*>(argument) = Shared(file).level();
      return SQLITE_OK;
    case kFileControlKeepAwake:
      Shared(file).lock().KeepAwake();
      return SQLITE_OK;
    case SQLITE_FCNTL_GET_LOCKPROXYFILE:
    case SQLITE_FCNTL_SET_LOCKPROXYFILE:
    case SQLITE_FCNTL_LAST_ERRNO:
    case kFileControlDbUnchanged:
      return SQLITE_OK;
    default:
      return SQLITE_NOTFOUND;
  }
}

constexpr sqlite3_io_methods kFileMethods = [] {
  sqlite3_io_methods methods = {};
  // With version 1 SQLite does not look for the methods of shared memory and memory mapping.
  methods.iVersion = 1;
  methods.xClose = Close;
  methods.xRead = Read;
  methods.xWrite = Write;
  methods.xTruncate = Truncate;
  methods.xSync = Sync;
  methods.xFileSize = FileSize;
  methods.xLock = Lock;
  methods.xUnlock = Unlock;
  methods.xCheckReservedLock = CheckReservedLock;
  methods.xFileControl = FileControl;
  methods.xSectorSize = [](sqlite3_file*) { return kSectorSize; };
  methods.xDeviceCharacteristics = [](sqlite3_file*) { return 0; };
  return methods;
}();

uint32_t PlatformFlags(int flags) {
  constexpr std::pair<int, uint32_t> kCounterparts[] = {
      {SQLITE_OPEN_READWRITE, platform::kOpenReadWrite},
      {SQLITE_OPEN_READONLY, platform::kOpenRead},
      {SQLITE_OPEN_CREATE, platform::kOpenCreate},
      {SQLITE_OPEN_EXCLUSIVE, platform::kOpenExclusive},
  };
  uint32_t platform_flags = platform::kOpenLockable;
  for (const auto& [flag, counterpart] : kCounterparts) {
    if ((flags & flag) != 0) platform_flags |= counterpart;
  }
  return platform_flags;
}

}  // namespace

int OpenFileHandle(const PlatformPath& path, int flags, FileHandle& handle) {
  handle = {};
  const int result = OpenFileNode::Attach(path, PlatformFlags(flags), handle.node);
  if (result != SQLITE_OK) return result;
  // SQLite closes a file whenever its methods are set, even after a failed open, so they are set
  // once there is a node.
  handle.pMethods = &kFileMethods;

  const Shared shared(&handle);
  if ((flags & kOpenKeepAwake) != 0) shared.lock().KeepAwake();
  shared.file().DeviceControl(kTuneCommand, kTuneBlock);
  if ((flags & SQLITE_OPEN_DELETEONCLOSE) != 0) platform::RemoveFile(path.data());
  return SQLITE_OK;
}

}  // namespace orv::sqlite_port
