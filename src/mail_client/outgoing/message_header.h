#pragma once

#include <cstdint>
#include <string_view>

#include "mail_client/outgoing/outgoing_message.h"
#include "mail_client/text/arena.h"
#include "mime/mime_data.h"

namespace orv::mail_client {

// Writes the header block of `message`, with a new Date and Message-ID, into the arena.
// `message_id` receives that id with its angle brackets, NUL-terminated. kErrFailed for a message
// without a sender.
[[nodiscard]] int32_t BuildHeader(Arena& arena, const OutgoingMessage& message,
                                  mime::MimeData& header, std::string_view& message_id);

}  // namespace orv::mail_client
