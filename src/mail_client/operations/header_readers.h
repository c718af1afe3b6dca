// The header of the open message, whichever container is selected. The texts that are given out lie
// in the arena: addr-specs in 8 bits, names and the subject in the client encoding or null. A field
// that is missing answers kErrFailed.
#pragma once

#include <cstdint>

#include "mail_client/address_field.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

int32_t ExecGetFrom(ClientState& client, uint32_t message, const char** address, const char** name);
int32_t ExecGetReplyTo(ClientState& client, uint32_t message, const char** address,
                       const char** name);

// Answers the count, which is 0 for a field that is missing, or a negative code.
int32_t ExecGetAddressCount(ClientState& client, uint32_t message, AddressField field);
int32_t ExecGetAddress(ClientState& client, uint32_t message, AddressField field, uint32_t index,
                       const char** address, const char** name);

int32_t ExecGetSubject(ClientState& client, uint32_t message, const char** subject);

// The value as it stands in the message. This alone searches on into the body, and so also finds
// the fields of parts.
int32_t ExecGetHeaderField(ClientState& client, uint32_t message, const char* name,
                           const char** value);

}  // namespace orv::mail_client
