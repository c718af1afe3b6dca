// The parts and attachments of the open message's container. Texts are given out in the client
// encoding, unless said otherwise, and lie in the arena; an empty one is null. A path is a device
// path in 8 bits.
#pragma once

#include <cstdint>

#include "mail_client/part_type.h"
#include "mail_client/state/client_state.h"

namespace orv::mail_client {

// The first text/plain part. kErrNoTextPart when the search ends without one, also at a part
// without a known type; kErrTextUnreadable when the parts cannot be counted or read.
int32_t ExecGetText(ClientState& client, uint32_t message, const char** text);
// The same part in UCS-2, terminated, in the caller's buffer. May answer kTextCut.
int32_t ExecGetTextUcs2(ClientState& client, uint32_t message, char* buffer, int32_t capacity,
                        uint32_t* size);

// Makes a multipart part the container, or with kWholeMessage the message again.
inline constexpr int32_t kWholeMessage = -2;
int32_t ExecSelectContainer(ClientState& client, uint32_t message, int32_t index);

// Answers the count, or a negative code.
int32_t ExecGetPartCount(ClientState& client, uint32_t message);

// kContainer asks for the type of a container that has several parts.
inline constexpr int32_t kContainer = -1;
int32_t ExecGetPartType(ClientState& client, uint32_t message, int32_t index, PartType* type);

// In 8 bits.
int32_t ExecGetPartCharset(ClientState& client, uint32_t message, int32_t index,
                           const char** charset);

// The decoded part, which may lie in the held block. The size of a text includes two zero bytes.
int32_t ExecGetAttachedData(ClientState& client, uint32_t message, int32_t index, const char** data,
                            uint32_t* size);

// Answers 0 or more for success. The name is null when the part has none.
int32_t ExecGetPartFileName(ClientState& client, uint32_t message, int32_t index,
                            const char** name);
int32_t ExecSavePart(ClientState& client, uint32_t message, int32_t index, const char* path);

// Answers the count, or a negative code.
int32_t ExecGetAttachmentCount(ClientState& client, uint32_t message);
int32_t ExecGetAttachmentName(ClientState& client, uint32_t message, int32_t index,
                              const char** name, PartType* type);
int32_t ExecSaveAttachment(ClientState& client, uint32_t message, int32_t index, const char* path);

}  // namespace orv::mail_client
