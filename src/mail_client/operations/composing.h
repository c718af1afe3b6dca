// Putting an outgoing message together. Its texts go into the arena, so it is lost, and its handle
// answers kErrBadMessage, once an operation resets that. A failure leaves the message as it was.
//
// Addresses, field names, charsets and paths are 8-bit texts; the others are in the client encoding
// and may be null. An address with a line break, or too long for the service, is refused.
#pragma once

#include <cstdint>

#include "mail_client/address_field.h"
#include "mail_client/part_type.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// Gives out the handle of an empty message, which every older handle gives way to.
int32_t ExecCreateMessage(ClientState& client, uint32_t* message);

int32_t ExecSetFrom(ClientState& client, uint32_t message, const char* address, const char* name);
int32_t ExecAddRecipient(ClientState& client, uint32_t message, AddressField field,
                         const char* address, const char* name);
int32_t ExecSetReplyTo(ClientState& client, uint32_t message, const char* address,
                       const char* name);

int32_t ExecSetSubject(ClientState& client, uint32_t message, const char* subject);
int32_t ExecAddHeaderField(ClientState& client, uint32_t message, const char* name,
                           const char* value);
// Takes effect when the message is sent, and stays in force for later ones.
int32_t ExecSetSendCharset(ClientState& client, uint32_t message, const char* charset);

int32_t ExecAddBodyText(ClientState& client, uint32_t message, const char* text);
// `text` is not copied: it must live until the message is sent.
int32_t ExecAddBodyTextUcs2(ClientState& client, uint32_t message, const char16_t* text);

// Without a name the file goes under the last part of its path.
int32_t ExecAddAttachmentFile(ClientState& client, uint32_t message, const char* path,
                              const char* name);
// `data` is not copied either.
int32_t ExecAddAttachmentData(ClientState& client, uint32_t message, PartType type,
                              const void* data, int32_t size, const char* name);

}  // namespace orv::mail_client
