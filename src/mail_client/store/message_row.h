// A message as a row of the store's result text, and its summary.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "mail_client/mail_message_info.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// One field for each of MessageColumns(); those that the account lacks are null.
using MessageRow = std::array<const char*, 20>;

std::span<const char* const> MessageColumns(const Session& session);

// Fills `info` with texts of `row` and of the arena. A text or an address that cannot be read stays
// null; the only failures are kErrArenaFull and kErrNoMemory.
[[nodiscard]] int32_t SummariseRow(ClientState& client, const MessageRow& row,
                                   MailMessageInfo& info);

// These take a null field for an empty one.
const char* TextOrNull(const char* field);
int32_t NumberIn(const char* field);

}  // namespace orv::mail_client
