/*
 * Carries out file and folder calls on the host. Calls that take a path go through PathCall(),
 * which resolves it to a folder and a name; most calls on an open file go through FileCall(). Both
 * ask InjectedError() first, so an injected failure leaves the host untouched, except in
 * File::Close(), which closes first. File locks are record locks on fixed bytes, and `locked_`
 * tells SendLock() whether a shared lock is a new one or a lowered one.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/device_folder.h"
#include "platform/seam.h"
#include "platform/system_call.h"

namespace orv::platform {
namespace {

// The bytes that stand for the locks, as SQLite's file format lays them down.
struct ByteRange {
  off_t start;
  off_t length;
};
constexpr ByteRange kPendingByte = {0x40000000, 1};
constexpr ByteRange kReservedByte = {0x40000001, 1};
constexpr ByteRange kSharedBytes = {0x40000002, 510};
// The two bytes are neighbours, so one request can release both.
constexpr ByteRange kPendingAndReservedBytes = {0x40000000, 2};
constexpr ByteRange kAllLockBytes = {0x40000000, 512};

constexpr int32_t kHighestIoPriority = 1;
constexpr int32_t kLowestIoPriority = 15;

// A system call on an open file, behind the seam.
template <typename Function>
auto FileCall(Call call, Function function) -> decltype(function()) {
  // The return type is that of the host call, so a 64-bit count or position is not cut to 32 bits.
  if (const int32_t error = InjectedError(call)) return error;
  return SystemCall(function);
}

// A system call `function(folder, name)` on a device path, behind the seam.
template <typename Function>
int32_t PathCall(Call call, int64_t detail, const char* path, Function function) {
  if (const int32_t error = InjectedError(call, detail)) return error;
  // Holds the folder open until the system call has returned.
  ResolvedPath resolved;
  if (const int32_t error = ResolveDevicePath(path, resolved)) return error;
  return SystemCall([&] { return function(resolved.folder.get(), resolved.name); });
}

// O_NONBLOCK keeps a FIFO from holding the open up, and means nothing for a regular file.
int HostOpenFlags(uint32_t flags) {
  int host = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  // Reading alone adds nothing, as O_RDONLY is 0. Write with create, 0x202, gives O_WRONLY and
  // O_CREAT.
  if ((flags & kOpenWrite) != 0) host |= (flags & kOpenRead) != 0 ? O_RDWR : O_WRONLY;
  if ((flags & kOpenCreate) != 0) host |= O_CREAT | ((flags & kOpenExclusive) != 0 ? O_EXCL : 0);
  if ((flags & kOpenTruncate) != 0) host |= O_TRUNC;
  return host;
}

// Answers -1 and leaves errno set, which Directory::Read() relies on to spot a vanished entry. A
// folder with owner rights rwx gets the mode 0x1006.
int StatusAt(int folder, const char* name, FileStatus& status) {
  struct stat host;
  if (fstatat(folder, name, &host, AT_SYMLINK_NOFOLLOW) != 0) return -1;
  status.mode = (S_ISDIR(host.st_mode) ? kModeDirectory : 0) |
                ((host.st_mode & S_IRUSR) != 0 ? kModeReadable : 0) |
                ((host.st_mode & S_IWUSR) != 0 ? kModeWritable : 0);
  status.size = host.st_size;
  return 0;
}

struct flock LockRequest(short type, ByteRange range) {
  // The zeroes matter: the F_OFD_ commands refuse a request whose l_pid is not 0.
  struct flock request = {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  request.l_start = range.start;
  request.l_len = range.length;
  return request;
}

int32_t SetLock(int fd, short type, ByteRange range) {
  struct flock request = LockRequest(type, range);
  const int32_t result = SystemCall([&] { return fcntl(fd, F_OFD_SETLK, &request); });
  // POSIX lets fcntl() report a lock in the way as either EAGAIN or EACCES, hence the two codes.
  return result == kErrBusy || result == kErrAccessDenied ? kErrFileLocked : result;
}

// A writer that waits for the readers holds the pending byte, which a new reader must pass. A
// holder that lowers its lock is no new reader, and must not wait for that byte.
int32_t LockShared(int fd, bool lowering) {
  if (!lowering) {
    if (const int32_t error = SetLock(fd, F_RDLCK, kPendingByte)) return error;
  }
  // The read lock is in place before the other bytes are let go, so a holder that lowers its lock
  // is at no moment without one. The release runs even when this fails, so that a refused reader
  // does not keep the pending byte.
  const int32_t result = SetLock(fd, F_RDLCK, kSharedBytes);
  const int32_t released = SetLock(fd, F_UNLCK, kPendingAndReservedBytes);
  return result != 0 ? result : released;
}

int32_t LockExclusive(int fd) {
  // When readers make the second step fail, this byte stays locked on purpose: no new reader gets
  // past it, and a later try can succeed once the present ones have left.
  if (const int32_t error = SetLock(fd, F_WRLCK, kPendingByte)) return error;
  return SetLock(fd, F_WRLCK, kSharedBytes);
}

}  // namespace

int32_t File::Open(const char* path, uint32_t flags, uint32_t /*mode*/) {
  if ((flags & kOpenReadWrite) == 0) return kErrInvalidArgument;
  const int fd = PathCall(Call::kFileOpen, flags, path, [&](int folder, const char* name) {
    return openat(folder, name, HostOpenFlags(flags), S_IRUSR | S_IWUSR);
  });
  if (fd < 0) return fd;
  // Owns the new file from here on, so the early returns below close it.
  Descriptor opened(fd);
  struct stat status;
  if (fstat(fd, &status) != 0) return ErrorFromErrno(errno);
  // The check is made on the opened file, not on the path, so the name cannot come to mean
  // something else in between. A folder opened for reading only gets this far and is refused here.
  if (!S_ISREG(status.st_mode)) return kErrInvalidArgument;
  // Closes the file that was open before, and its locks go with it; hence the reset of `locked_`.
  descriptor_ = std::move(opened);
  locked_ = false;
  return 0;
}

int32_t File::Close() {
  if (!is_open()) return kErrBadDescriptor;
  locked_ = false;
  // Release() comes first, so the object is closed whatever close() answers. On Linux the
  // descriptor is gone even after EINTR, and a second close() could hit a number already given out
  // again.
  if (close(descriptor_.Release()) != 0 && errno != EINTR) return ErrorFromErrno(errno);
  return InjectedError(Call::kFileClose);
}

int64_t File::Read(void* buffer, size_t size) {
  // On a closed file get() is -1, and the host itself answers with EBADF.
  return FileCall(Call::kFileRead, [&] { return read(descriptor_.get(), buffer, size); });
}

int64_t File::ReadAt(void* buffer, size_t size, int64_t offset) {
  // Leaves the file position alone, so it can be mixed with Read() and Seek().
  return FileCall(Call::kFileRead, [&] { return pread(descriptor_.get(), buffer, size, offset); });
}

int64_t File::Write(const void* data, size_t size) {
  return FileCall(Call::kFileWrite, [&] { return write(descriptor_.get(), data, size); });
}

int64_t File::WriteAt(const void* data, size_t size, int64_t offset) {
  return FileCall(Call::kFileWrite, [&] { return pwrite(descriptor_.get(), data, size, offset); });
}

int64_t File::Seek(int64_t offset, SeekOrigin origin) {
  static_assert(static_cast<int>(SeekOrigin::kStart) == SEEK_SET &&
                static_cast<int>(SeekOrigin::kCurrent) == SEEK_CUR &&
                static_cast<int>(SeekOrigin::kEnd) == SEEK_END);
  return FileCall(Call::kFileSeek,
                  [&] { return lseek(descriptor_.get(), offset, static_cast<int>(origin)); });
}

int32_t File::Truncate(int64_t size) {
  return FileCall(Call::kFileTruncate, [&] { return ftruncate(descriptor_.get(), size); });
}

int32_t File::Sync() {
  return FileCall(Call::kFileSync, [&] { return fsync(descriptor_.get()); });
}

int32_t File::Lock(LockCommand command) {
  if (const int32_t error = InjectedError(Call::kFileLock, static_cast<int64_t>(command))) {
    return error;
  }
  const int32_t result = SendLock(command);
  // A refused command leaves the flag as it was: a reader that fails to get kExclusive still holds
  // its shared lock.
  if (result == 0) locked_ = command != LockCommand::kUnlock;
  return result;
}

int32_t File::SendLock(LockCommand command) {
  switch (command) {
    case LockCommand::kShared:
      return LockShared(descriptor_.get(), locked_);
    case LockCommand::kExclusive:
      return LockExclusive(descriptor_.get());
    case LockCommand::kReserved:
      return SetLock(descriptor_.get(), F_WRLCK, kReservedByte);
    case LockCommand::kUnlock:
      return SetLock(descriptor_.get(), F_UNLCK, kAllLockBytes);
  }
  return kErrInvalidArgument;
}

int32_t File::IsReservedElsewhere() {
  // Asks whether a write lock could be set on the reserved byte. The host overwrites the request
  // with the lock in the way, or sets its type to F_UNLCK when there is none. Locks of this same
  // open file do not count, so its own reservation gives 0.
  struct flock request = LockRequest(F_WRLCK, kReservedByte);
  const int32_t result = FileCall(Call::kFileProbeLock,
                                  [&] { return fcntl(descriptor_.get(), F_OFD_GETLK, &request); });
  if (result < 0) return result;
  return request.l_type == F_UNLCK ? 0 : 1;
}

int32_t File::DeviceControl(uint32_t command, std::span<const uint32_t> /*input*/) {
  if (const int32_t error = InjectedError(Call::kFileControl, command)) return error;
  return is_open() ? kErrNotSupported : kErrBadDescriptor;
}

int32_t GetFileStatus(const char* path, FileStatus& status) {
  return PathCall(Call::kFileStatus, 0, path,
                  [&](int folder, const char* name) { return StatusAt(folder, name, status); });
}

int32_t RemoveFile(const char* path) {
  // Removes the name itself: a link goes and its target stays. Folders need AT_REMOVEDIR, as in
  // RemoveDirectory().
  return PathCall(Call::kFileRemove, 0, path,
                  [](int folder, const char* name) { return unlinkat(folder, name, 0); });
}

int32_t MakeDirectory(const char* path, uint32_t /*mode*/) {
  return PathCall(Call::kDirectoryMake, 0, path,
                  [](int folder, const char* name) { return mkdirat(folder, name, S_IRWXU); });
}

int32_t RemoveDirectory(const char* path) {
  return PathCall(Call::kDirectoryRemove, 0, path, [](int folder, const char* name) {
    return unlinkat(folder, name, AT_REMOVEDIR);
  });
}

int32_t Directory::Open(const char* path) {
  const int fd = PathCall(Call::kDirectoryOpen, 0, path, [](int folder, const char* name) {
    return openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  });
  if (fd < 0) return fd;
  // Only now is the earlier folder given up, so a path that cannot be opened leaves it in use. The
  // result for a stream that was not open does not matter.
  Close();
  stream_ = fdopendir(fd);
  if (stream_ != nullptr) return 0;
  // fdopendir() takes the descriptor over only when it succeeds.
  close(fd);
  return kErrNoMemory;
}

int32_t Directory::Read(DirectoryEntry& entry) {
  if (const int32_t error = InjectedError(Call::kDirectoryRead)) return error;
  if (stream_ == nullptr) return kErrBadDescriptor;
  DIR* stream = static_cast<DIR*>(stream_);
  // An entry that vanishes before its status is read is passed over.
  do {
    // readdir() answers null both at the end and on failure, and leaves errno alone at the end;
    // without this reset an old value would look like a failure.
    errno = 0;
    const dirent* next = readdir(stream);
    if (next == nullptr) return errno == 0 ? 0 : ErrorFromErrno(errno);
    snprintf(entry.name, sizeof entry.name, "%s", next->d_name);
    // Looks the name up from the open folder itself, so the path is not resolved again.
    if (StatusAt(dirfd(stream), entry.name, entry.status) == 0) return 1;
  } while (errno == ENOENT);
  return ErrorFromErrno(errno);
}

int32_t Directory::Close() {
  if (stream_ == nullptr) return kErrBadDescriptor;
  // Emptied before closing, so a second Close(), or the destructor, does not close the stream
  // again.
  DIR* stream = static_cast<DIR*>(std::exchange(stream_, nullptr));
  return closedir(stream) == 0 ? 0 : ErrorFromErrno(errno);
}

int32_t SetThreadIoPriority(int32_t priority) {
  // Checks the range and stores nothing: 1 and 15 pass, 0 and 16 do not.
  return priority >= kHighestIoPriority && priority <= kLowestIoPriority ? 0 : kErrInvalidArgument;
}

}  // namespace orv::platform
