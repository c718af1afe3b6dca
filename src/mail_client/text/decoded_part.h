// The body of a part, decoded into the arena or, when it is too large for that, into the held
// block.
#pragma once

#include <cstdint>
#include <string_view>

#include "mail_client/encoding.h"
#include "mail_client/text/arena.h"
#include "mime/mime_data.h"

namespace orv::mail_client {

// Text, plain or HTML, becomes UCS-2. Two zero bytes follow `body`.
[[nodiscard]] int32_t DecodePart(Arena& arena, const mime::MimeData& part, std::string_view& body);

// Gives `text` a decoded text in `encoding`, which may take up the whole arena. Answers its size
// with its two zero bytes, 0 for an empty text (which is null), or a negative code.
[[nodiscard]] int32_t ConvertDecodedText(Arena& arena, std::string_view body, Encoding encoding,
                                         const char*& text);

}  // namespace orv::mail_client
