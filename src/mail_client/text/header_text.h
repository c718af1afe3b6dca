// The values of header fields, made readable. The results lie in the arena, in `encoding`.
#pragma once

#include <cstdint>
#include <string_view>

#include "mail_client/encoding.h"
#include "mail_client/mail_message_info.h"
#include "mail_client/text/arena.h"

namespace orv::mail_client {

// Decodes the encoded words of `value`.
[[nodiscard]] int32_t DecodeHeaderText(Arena& arena, Encoding encoding, std::string_view value,
                                       const char*& out);

// Splits one address. A failure may leave the addr-spec set.
[[nodiscard]] int32_t ParseMailAddress(Arena& arena, Encoding encoding, std::string_view text,
                                       MailAddress& out);

// Answers the number of addresses in `list`, or a negative code.
int32_t CountAddresses(std::string_view list);

// Splits the address `index` of `list`.
[[nodiscard]] int32_t ParseListedAddress(Arena& arena, Encoding encoding, std::string_view list,
                                         uint32_t index, MailAddress& out);

}  // namespace orv::mail_client
