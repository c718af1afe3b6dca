// How often mail is fetched: one registry value for the network-messages account (`network`), and
// one for all mail accounts.
#pragma once

#include <cstdint>

#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// Also tells the service. The new value stays when that fails.
int32_t ExecSetFetchInterval(ClientState& client, int32_t interval, bool network);
int32_t ExecGetFetchInterval(ClientState& client, int32_t* interval, bool network);

}  // namespace orv::mail_client
