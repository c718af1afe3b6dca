#pragma once

#include <cstdint>
#include <memory>

#include "mail_client/account_index.h"
#include "mail_client/mail_folder_entry.h"
#include "mail_client/wire/account_record.h"
#include "mail_manager/msg_search.h"

namespace orv::mail_client {

struct StoreDisconnector {
  void operator()(mail_manager::MsgsHandle handle) const {
    mail_manager::orvMsgsDisconnect(handle);
  }
};
using StoreConnection = std::unique_ptr<mail_manager::MsgsSession, StoreDisconnector>;

constexpr mail_manager::MsgsFunction StoreKindOf(int32_t account) {
  return account == kNetworkAccount ? mail_manager::MsgsFunction::kVunMail
                                    : mail_manager::MsgsFunction::kCache;
}

// The one account that is open, at the service and in the local store.
struct Session {
  bool IsNetworkAccount() const { return account == kNetworkAccount; }

  int32_t account = 0;
  uint32_t handle = 0;           // The caller's.
  uint32_t service_session = 0;  // Equal to `handle` until a POP session is reopened.
  StoreConnection store;
  wire::FolderText selected_folder = {};
  MailFolderEntry folder_status;  // What the last status reply points to.

  // Of the network-messages account.
  wire::ShortText jid = {};

  // Of a mail account.
  bool pop = false;
  oyl::FixedText<512> account_text = {};  // Its name in the store.
  wire::AccountRecord record = {};

  // Where a fetch or a sync goes on.
  wire::UidText continuation = {};
  uint32_t remaining = 0;
};

}  // namespace orv::mail_client
