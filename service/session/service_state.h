#pragma once

#include <cstdint>
#include <map>

#include "platform/ipc_server.h"
#include "service/session/client.h"
#include "service/storage/account_slots.h"
#include "service/storage/mail_store.h"

namespace orv::service {

// All that the commands work on.
class ServiceState {
 public:
  MailStore& store(StoreKind kind) {
    return kind == StoreKind::kNetworkMessages ? network_messages_ : mail_cache_;
  }
  AccountSlots& slots() { return slots_; }
  Client& client(platform::IpcPeerId peer) { return clients_[peer]; }

  // For a session or a sending. Positive as a signed number too.
  uint32_t NewHandle();

  bool IsHeld(const Account& account) const;
  // The client loses its hold, and whatever it left unfinished.
  void Forget(platform::IpcPeerId peer);

  // For a moment at which a client waits for its answer. Writes the store's access times if they
  // are due and no other client could be reading it.
  void OfferAccessTimeWrite(MailStore& store);
  // For when no client is left.
  void WriteAccessTimes();

 private:
  MailStore network_messages_{StoreKind::kNetworkMessages};
  MailStore mail_cache_{StoreKind::kMailCache};
  AccountSlots slots_;
  std::map<platform::IpcPeerId, Client> clients_;
  uint32_t last_handle_ = 0;
};

}  // namespace orv::service
