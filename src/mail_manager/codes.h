// The results of the store's operations, and the kinds of database that it reads.
#pragma once

#include <cstdint>

namespace orv::mail_manager {

enum class MsgsResult : int32_t {
  kSuccess = 1,
  kInvalidArgument = 0x8,  // Also a null handle.
  kNotSupported = 0x10,    // Also a message read without a selected folder.
  kQueryFailed = 0x40,
  kReadFailed = 0x80,
  kWrongPassword = 0x100,
  kNotFound = 0x400,
  kNoMemory = 0x1000,
  kNotSignedIn = 0x2002,
  // A null record, a kind without a manager, a folder that cannot be selected, an unusable row.
  kError = 0x8000,
};

enum class MsgsFunction : int32_t {
  kConnection = 0,  // In a request record: the kind that the connection was made for.
  kMailBox = 1,     // ur0:mail/mailbox/mail.db
  kCache = 2,       // ur0:mail/cache/cache.db
  kConfig = 3,      // ur0:mail/mailbox/config.db
  kVunMail = 4,     // The network messages: messages.db on the application-data mount.
};

}  // namespace orv::mail_manager
