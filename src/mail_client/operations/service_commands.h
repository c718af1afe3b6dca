// Commands whose meaning is the service's: the client only carries their fields. A failed exchange
// answers kErrFailed, whatever the service's result.
#pragma once

#include <array>
#include <cstdint>

#include "mail_client/operations/replier.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// Answers the value.
int32_t ExecGetServiceValue(ClientState& client);
int32_t ExecGetServicePair(ClientState& client, std::array<uint32_t, 2>* pair);
int32_t ExecServiceCommand8197(ClientState& client);

int32_t ExecSendSessionValue(ClientState& client, uint32_t session, uint32_t value);
int32_t ExecSessionCommand8225(ClientState& client, uint32_t session);

// Sets the LastUpdate of `folder`, whose name is in the client encoding, to the current tick.
int32_t ExecSetFolderLastUpdate(ClientState& client, uint32_t session, const char* folder);

// Both texts are cut to their fields.
FinalReply ExecNotifyMessageId(ClientState& client, const char* identifier, const char* jid);

}  // namespace orv::mail_client
