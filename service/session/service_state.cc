#include "service/session/service_state.h"

#include <algorithm>
#include <limits>

namespace orv::service {

uint32_t ServiceState::NewHandle() {
  last_handle_ = last_handle_ % std::numeric_limits<int32_t>::max() + 1;
  return last_handle_;
}

bool ServiceState::IsHeld(const Account& account) const {
  return std::any_of(clients_.begin(), clients_.end(), [&](const auto& entry) {
    const Session* session = entry.second.session.get();
    return session && session->account().name() == account.name();
  });
}

void ServiceState::Forget(platform::IpcPeerId peer) {
  const auto gone = clients_.extract(peer);
  if (!gone) return;
  gone.mapped().EndSession();
  gone.mapped().handover.RemoveFile();
}

void ServiceState::OfferAccessTimeWrite(MailStore& store) {
  const bool in_use = std::any_of(clients_.begin(), clients_.end(), [&](const auto& entry) {
    const Session* session = entry.second.session.get();
    return session && &session->account().store() == &store;
  });
  if (!in_use && store.access_times().IsDue()) store.access_times().Write();
}

void ServiceState::WriteAccessTimes() {
  network_messages_.access_times().Write();
  mail_cache_.access_times().Write();
}

}  // namespace orv::service
