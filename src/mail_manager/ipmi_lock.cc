/*
 * Opens the access-time mutex by name and holds it for the life of a ScopedIpmiLock. The two free
 * functions only open and close the id; locking is done by the class, which unlocks before it
 * closes.
 */
#include "mail_manager/ipmi_lock.h"

#include "mail_manager/diagnostics.h"
#include "platform/kernel.h"

namespace orv::mail_manager {

int32_t orvMsgsIpmiLock() {
  const TraceScope trace;
  const int32_t id = platform::OpenNamedMutex(kAccessTimeMutexName);
  if (id < 0) ORV_MSGS_ERROR("orvKernelOpenMutex() err.");
  return id;
}

bool orvMsgsIpmiUnLock(int32_t id) {
  const TraceScope trace;
  const bool closed = platform::CloseNamedMutex(id) == 0;
  if (!closed) ORV_MSGS_ERROR("orvKernelCloseMutex() err.");
  return closed;
}

ScopedIpmiLock::ScopedIpmiLock()
    : id_(orvMsgsIpmiLock()), locked_(id_ > 0 && platform::LockNamedMutex(id_) == 0) {}

ScopedIpmiLock::~ScopedIpmiLock() {
  if (locked_) platform::UnlockNamedMutex(id_);
  if (id_ > 0) orvMsgsIpmiUnLock(id_);
}

bool ScopedIpmiLock::ok() const { return locked_ || id_ == platform::kErrNotFound; }

}  // namespace orv::mail_manager
