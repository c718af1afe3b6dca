// The named mutex that keeps the exchanges of the mail service client and the store's access-time
// reports apart on the connection that they share. Any thread may call.
#pragma once

#include <cstdint>

namespace orv::mail_manager {

// Exists from orvMsgsInitialize() to orvMsgsFinalize().
inline constexpr char kAccessTimeMutexName[] = "OrvMMwATimeMutex";

// Opens the mutex without locking it. Answers its id or the platform's error.
int32_t orvMsgsIpmiLock();
// Closes it again.
bool orvMsgsIpmiUnLock(int32_t id);

// Opens and holds the mutex for its own life, after waiting for a report that is being sent.
class [[nodiscard]] ScopedIpmiLock {
 public:
  ScopedIpmiLock();
  ScopedIpmiLock(const ScopedIpmiLock&) = delete;
  ScopedIpmiLock& operator=(const ScopedIpmiLock&) = delete;
  ~ScopedIpmiLock();

  // Whether the holder has the connection to itself: it holds the mutex, or there is no mutex and
  // so no report either. When not, the connection must be left alone.
  bool ok() const;

 private:
  const int32_t id_;
  const bool locked_;
};

}  // namespace orv::mail_manager
