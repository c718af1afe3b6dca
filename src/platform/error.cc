/*
 * Folds the host's errno values into the platform's codes; several values may share one, and an
 * unlisted value becomes kErrIo.
 */
#include "platform/error.h"

#include <cerrno>

namespace orv::platform {

int32_t ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kErrNotFound;
    case EBADF:
      return kErrBadDescriptor;
    case ENOMEM:
      return kErrNoMemory;
    case EACCES:
    case EPERM:
    // Opening a link with O_NOFOLLOW gives ELOOP, so a link counts as denied access, like a path
    // that leads out of its device.
    case ELOOP:
      return kErrAccessDenied;
    case EFAULT:
      return kErrBadAddress;
    case EBUSY:
    case EAGAIN:
      return kErrBusy;
    case EEXIST:
    case ENOTEMPTY:
      return kErrExists;
    case EINVAL:
    case EISDIR:
      return kErrInvalidArgument;
    case EMFILE:
    case ENFILE:
      return kErrTooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kErrNoSpace;
    case EROFS:
      return kErrReadOnly;
    case ENOTSUP:
      return kErrNotSupported;
    case ENAMETOOLONG:
      return kErrNameTooLong;
    default:
      return kErrIo;
  }
}

}  // namespace orv::platform
