// The charsets of mail by name, and the one in which messages are sent.
#pragma once

#include <cstdint>

#include "mime/codes.h"

namespace orv::mime {

// The longest charset name in an encoded word or an extended value.
inline constexpr uint32_t kMaxCharsetNameSize = 15;

struct CharsetRow {
  const char* name = "";                // Empty for a code that no field can name.
  const char16_t* send_name = nullptr;  // Null unless it can be the send charset.
  MimeTransferEncoding default_encoding = kEncodingBase64;
};

// The row of `code` in the charset table; row 0 for a code without one.
uint32_t getCharacterEncodingIndex(MimeCharset code);
const CharsetRow& CharsetRowOf(MimeCharset code);

// Finds the first charset whose name begins with the `length` bytes of `name` (0: all of them), in
// either case. kErrInvalid for a length outside 1 to 64, kErrFailed for an unknown name.
int32_t getCharacterEncodingCode(MimeCharset* code, const char* name, uint32_t length);
int32_t getCharacterEncodingCodeStr(MimeCharset* code, const char* name);

// The send charset is process-wide and unguarded. It is UTF-8 at first, and again after
// kCharsetNone or a null name; it can also be ISO-2022-JP, US-ASCII or ISO-8859-1. Any other
// answers kErrFailed and changes nothing.
MimeCharset SendCharset();
int32_t mimeSetSendCharacterEncoding(MimeCharset code);
int32_t mimeSetSendMassageCharEncoding(const char* name);

}  // namespace orv::mime
