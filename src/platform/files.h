// The I/O file manager (OrvIofilemgr).
//
// A path is "device:name" or "device:/name", where the device is "ur0", "app0" or a mount of
// app_manager.h. No path leaves its device's folder: one that would, by ".." or through a link,
// answers kErrAccessDenied. Whatever mode is asked for, new files and folders are private to
// their owner. Calls answer 0 or a count for success and a code of error.h for failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/descriptor.h"
#include "platform/error.h"

namespace orv::platform {

// Flags of File::Open().
inline constexpr uint32_t kOpenRead = 0x00001;
inline constexpr uint32_t kOpenWrite = 0x00002;
inline constexpr uint32_t kOpenReadWrite = kOpenRead | kOpenWrite;
inline constexpr uint32_t kOpenCreate = 0x00200;
inline constexpr uint32_t kOpenTruncate = 0x00400;
inline constexpr uint32_t kOpenExclusive = 0x00800;  // With kOpenCreate: the file must be new.
inline constexpr uint32_t kOpenLockable = 0x10000;   // Every file is.

// Bits of FileStatus::mode.
inline constexpr uint32_t kModeWritable = 0x0002;
inline constexpr uint32_t kModeReadable = 0x0004;
inline constexpr uint32_t kModeDirectory = 0x1000;  // Never set for a link to one.

struct FileStatus {
  uint32_t mode = 0;
  int64_t size = 0;
};

enum class SeekOrigin { kStart = 0, kCurrent = 1, kEnd = 2 };

// Locks cover the bytes that SQLite's own Unix layer locks, so both exclude each other.
enum class LockCommand : uint32_t {
  kShared = 0x101,     // Also lowers a higher lock.
  kExclusive = 0x102,  // When readers are in the way, new ones stay shut out until it is lowered.
  kReserved = 0x104,
  kUnlock = 0x110,
};

// An open regular file. A call on a closed one answers kErrBadDescriptor.
class File {
 public:
  // Replaces the file that was open, if any; a failure leaves that one open.
  [[nodiscard]] int32_t Open(const char* path, uint32_t flags, uint32_t mode);
  // The file is closed even when this fails. The destructor closes too, without a result.
  int32_t Close();
  bool is_open() const { return static_cast<bool>(descriptor_); }

  // These answer the number of bytes moved. A read is short only at the end of the file; a write
  // may be short when the device is full.
  [[nodiscard]] int64_t Read(void* buffer, size_t size);
  [[nodiscard]] int64_t ReadAt(void* buffer, size_t size, int64_t offset);
  [[nodiscard]] int64_t Write(const void* data, size_t size);
  [[nodiscard]] int64_t WriteAt(const void* data, size_t size, int64_t offset);

  // Answers the new position.
  [[nodiscard]] int64_t Seek(int64_t offset, SeekOrigin origin);
  [[nodiscard]] int32_t Truncate(int64_t size);
  [[nodiscard]] int32_t Sync();

  // The lock belongs to this open file, not to the process, and goes when it is closed. Never
  // waits: kErrFileLocked means that another holder is in the way. kReserved and kExclusive need
  // a file that is open for writing.
  [[nodiscard]] int32_t Lock(LockCommand command);
  // Answers 1 when another holder has the reserved lock, else 0. Takes no lock itself.
  [[nodiscard]] int32_t IsReservedElsewhere();

  // Passes a tuning hint to the file's device. No device here takes one: kErrNotSupported.
  int32_t DeviceControl(uint32_t command, std::span<const uint32_t> input);

 private:
  int32_t SendLock(LockCommand command);

  Descriptor descriptor_;
  bool locked_ = false;  // Whether this file holds a lock of any level.
};

// Describes a link itself, not what it leads to.
[[nodiscard]] int32_t GetFileStatus(const char* path, FileStatus& status);
int32_t RemoveFile(const char* path);
int32_t MakeDirectory(const char* path, uint32_t mode);
int32_t RemoveDirectory(const char* path);

struct DirectoryEntry {
  FileStatus status;
  char name[256] = {};
};

// An open folder, for one walk over its entries ("." and ".." among them).
class Directory {
 public:
  Directory() = default;
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;
  ~Directory() { Close(); }

  [[nodiscard]] int32_t Open(const char* path);
  // Answers 1 with the next entry, or 0 at the end.
  [[nodiscard]] int32_t Read(DirectoryEntry& entry);
  int32_t Close();

 private:
  void* stream_ = nullptr;
};

// Sets the calling thread's I/O priority, 1 (highest) to 15. It does not change the host's.
int32_t SetThreadIoPriority(int32_t priority);

}  // namespace orv::platform
