#include "mime/access/data_files.h"

#include <algorithm>

#include "mime/log.h"
#include "mime/result.h"

namespace orv::mime {
namespace {

constexpr uint32_t kReadMode = 0400;
constexpr uint32_t kWriteMode = 0607;

}  // namespace

int32_t openFile(platform::File* file, const char* path, uint32_t flags) {
  const uint32_t mode = (flags & platform::kOpenRead) != 0 ? kReadMode : kWriteMode;
  const int32_t error = file->Open(path, flags, mode);
  if (error < 0) return Fail(kDataIo, kErrFailed, "cannot open %s, error code (%x)", path, error);
  return kOk;
}

int32_t getFileSize(uint32_t* size, const char* path) {
  platform::FileStatus status;
  const int32_t error = platform::GetFileStatus(path, status);
  if (error != 0) return Fail(kDataIo, kErrFailed, "orvIoGetstat error (%d)", error);
  if (status.size > UINT32_MAX) return kErrFailed;
  *size = static_cast<uint32_t>(status.size);
  return kOk;
}

void CloseFile(platform::File& file) {
  const int32_t error = file.Close();
  if (error < 0) LogError(kDataIo, "mimeDataAccessExit : file close error(%x)", error);
}

int64_t SeekTarget(int64_t offset, SeekOrigin origin, uint32_t position, uint32_t end) {
  // Still beyond any data, but the sums cannot overflow.
  offset = std::min(offset, INT64_MAX / 2);
  switch (origin) {
    case SeekOrigin::kStart:
      return offset;
    case SeekOrigin::kCurrent:
      return position + offset;
    case SeekOrigin::kEnd:
      return end + offset;
  }
  return kErrFailed;
}

}  // namespace orv::mime
