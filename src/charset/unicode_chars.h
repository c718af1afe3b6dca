// Single characters of the Unicode forms. UTF-8 is that of RFC 2279, with up to six bytes.
//
// Every output pointer is optional. A UTF-8 decoder that has nowhere to put the character answers
// kErrNoBuffer in place of success. With kErrInvalidCharacter a decoder delivers the value, and an
// encoder writes it, all the same. An encoder reports the length also when it has no room.
#pragma once

#include <cstdint>

#include "charset/error.h"

namespace orv::charset {

// With kErrTruncated `consumed` is the length that the whole character would have. Nothing after a
// 0 unit is read, whatever `length` says.
CesErrorCode Utf8DecodeChar(const char* source, uint32_t length, uint32_t* consumed,
                            char32_t* code_point);
CesErrorCode Utf16DecodeChar(const char16_t* source, uint32_t length, uint32_t* consumed,
                             char32_t* code_point);
// These read bytes, but `length` and `consumed` count 16-bit units.
CesErrorCode Utf16BeDecodeChar(const uint8_t* source, uint32_t length, uint32_t* consumed,
                               char32_t* code_point);
CesErrorCode Utf16LeDecodeChar(const uint8_t* source, uint32_t length, uint32_t* consumed,
                               char32_t* code_point);

// The same, but a character above U+FFFF gives kErrOutOfRange and the unit 0.
CesErrorCode Utf8DecodeUcs2Char(const char* source, uint32_t length, uint32_t* consumed,
                                char16_t* unit);
CesErrorCode Utf16DecodeUcs2Char(const char16_t* source, uint32_t length, uint32_t* consumed,
                                 char16_t* unit);
CesErrorCode Utf16BeDecodeUcs2Char(const uint8_t* source, uint32_t length, uint32_t* consumed,
                                   char16_t* unit);

CesErrorCode Utf8EncodeChar(char32_t code_point, char* buffer, uint32_t room, uint32_t* length);
CesErrorCode Ucs2EncodeUtf8Char(char16_t unit, char* buffer, uint32_t room, uint32_t* length);
CesErrorCode Utf16EncodeChar(char32_t code_point, char16_t* buffer, uint32_t room,
                             uint32_t* length);
CesErrorCode Ucs2ToUtf16Char(char16_t unit, char16_t* buffer, uint32_t room, uint32_t* length);

}  // namespace orv::charset
