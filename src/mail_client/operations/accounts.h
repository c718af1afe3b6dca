// The five slots of mail accounts that the service keeps. In a caller's record the display texts
// are in the client encoding, and every text ends inside its field.
#pragma once

#include <cstdint>

#include "mail_client/operations/replier.h"
#include "mail_client/state/client_state.h"
#include "mail_client/wire/account_record.h"

namespace orv::mail_client {

// The record of an empty slot is zero but for its slot and its state.
int32_t ExecGetAccountInfo(ClientState& client, int32_t slot, wire::AccountRecord* record);
// Answers the count, or kErrFailed.
int32_t ExecGetAccountCount(ClientState& client);

// Writes the slot that it takes into `record`.
int32_t ExecAddAccount(ClientState& client, wire::AccountRecord* record);
int32_t ExecUpdateAccount(ClientState& client, const wire::AccountRecord* record);
int32_t ExecDeleteAccount(ClientState& client, int32_t slot);
int32_t ExecSendAccountSlot(ClientState& client, int32_t slot);

// Has the service fill in the servers' settings; a failure zeroes them. The reply's data is
// `record`.
FinalReply ExecQueryAccountSettings(ClientState& client, uint32_t word,
                                    wire::AccountRecord* record);

// ExecGetAccountInfo() in UTF-8, which leaves the arena alone.
[[nodiscard]] int32_t ReadAccount(ClientState& client, int32_t slot, wire::AccountRecord& record);

wire::ServerLogin LoginOf(const wire::ServerSettings& server);

}  // namespace orv::mail_client
