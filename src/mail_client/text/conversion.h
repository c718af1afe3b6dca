// Texts in the client encodings.
#pragma once

#include <cstdint>
#include <string_view>

#include "mail_client/encoding.h"
#include "mail_client/text/arena.h"
#include "oyl/text/fixed_text.h"

namespace orv::mail_client {

// The bytes of `text` before its terminator; none for a null text.
std::string_view BytesOf(const char* text, Encoding encoding);

// Whether a text ends inside the `field` that holds it.
bool EndsInside(const oyl::FixedText<256>& field, Encoding encoding);

// Gives `out` the text `source` in the encoding `target`, in the arena; null for an empty text. A
// null `source` leaves `out` alone. Answers the size of the new text with its two zero bytes, 0
// when none was made (a text of the arena is not copied), or a negative code.
[[nodiscard]] int32_t ConvertStringEncoding(Arena& arena, const char*& out, Encoding target,
                                            const char* source, Encoding source_encoding);

}  // namespace orv::mail_client
