/*
 * Closes the owned descriptor on destruction; a negative number means there is nothing to close.
 */
#include "platform/descriptor.h"

#include <unistd.h>

namespace orv::platform {

Descriptor::~Descriptor() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace orv::platform
