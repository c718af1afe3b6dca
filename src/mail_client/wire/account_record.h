// What the service keeps about one mail account.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "mail_client/wire/commands.h"

namespace orv::mail_client::wire {

inline constexpr int32_t kAccountSlots = 5;

// Account types. A mail account of any type but POP has folders on its server.
inline constexpr uint32_t kAccountTypePop = 0;
inline constexpr uint32_t kAccountTypeNetwork = 3;  // The network-messages account; has no record.

// AccountRecord::state of a slot that holds no account.
inline constexpr uint32_t kAccountStateEmpty = 2;

struct ServerSettings {
  ShortText host;
  uint32_t port;
  uint32_t security;
  ShortText user;
  ShortText password;
  uint32_t authentication;
};
static_assert(sizeof(ServerSettings) == 780 && offsetof(ServerSettings, user) == 264);

// The five display texts are UTF-8 on the wire and in the client encoding towards its caller.
struct AccountRecord {
  uint32_t slot;
  uint32_t unused_word;
  ShortText display_text1;  // Never empty in an account.
  ShortText unused_text;
  ShortText display_text2;
  uint32_t type;
  ServerSettings incoming;
  uint32_t state;
  ServerSettings outgoing;
  ShortText display_text3;
  ShortText display_text4;
  ShortText display_text5;
  std::array<uint8_t, 3> unused_bytes;
  uint8_t unlimited;  // Not 0: sessions are opened without a limit.
  std::array<uint8_t, 4> options;
};
static_assert(sizeof(AccountRecord) == 3120 && offsetof(AccountRecord, display_text1) == 8 &&
              offsetof(AccountRecord, display_text2) == 520 &&
              offsetof(AccountRecord, type) == 776 && offsetof(AccountRecord, state) == 1560 &&
              offsetof(AccountRecord, display_text3) == 2344 &&
              offsetof(AccountRecord, unlimited) == 3115);

// ServerSettings in the order in which a request that logs in carries them.
struct ServerLogin {
  uint32_t port;
  uint32_t security;
  uint32_t authentication;
  ShortText host;
  ShortText user;
  ShortText password;
};
static_assert(sizeof(ServerLogin) == 780 && offsetof(ServerLogin, host) == 12);

// The store's name for a mail account is "user@host" of its incoming server, and then this for a
// POP account.
inline constexpr char kPopAccountSuffix[] = "_POP";

}  // namespace orv::mail_client::wire
