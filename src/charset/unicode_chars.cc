/*
 * Decodes or encodes one character per call for callers that hold plain pointers. Each decoder
 * goes through ReadUtf8() or ReadUtf16(), which turn away a missing source, then narrows the
 * result to UCS-2 if need be and hands it to the output pointers. The encoders build the whole
 * character with EncodeUnicode() first and only then look at the caller's buffer. No state is kept
 * between calls.
 */
#include "charset/unicode_chars.h"

#include <bit>

#include "charset/character.h"
#include "charset/unicode_forms.h"

namespace orv::charset {
namespace {

// The decoders read the first unit without checking, so null and empty sources have to be answered
// here.
Decoded ReadUtf8(const char* source, uint32_t length) {
  if (source == nullptr || length == 0) return {kErrNoSource};
  return DecodeUtf8(AsBytes(source), length);
}

Decoded ReadUtf16(const void* source, uint32_t length, std::endian order) {
  if (source == nullptr || length == 0) return {kErrNoSource};
  return DecodeUtf16(AsBytes(source), length, order == std::endian::little);
}

}  // namespace

CesErrorCode Utf8DecodeChar(const char* source, uint32_t length, uint32_t* consumed,
                            char32_t* code_point) {
  return ReadUtf8(source, length).Deliver(consumed, code_point);
}

CesErrorCode Utf16DecodeChar(const char16_t* source, uint32_t length, uint32_t* consumed,
                             char32_t* code_point) {
  return ReadUtf16(source, length, std::endian::native).Report(consumed, code_point);
}

CesErrorCode Utf16BeDecodeChar(const uint8_t* source, uint32_t length, uint32_t* consumed,
                               char32_t* code_point) {
  return ReadUtf16(source, length, std::endian::big).Report(consumed, code_point);
}

CesErrorCode Utf16LeDecodeChar(const uint8_t* source, uint32_t length, uint32_t* consumed,
                               char32_t* code_point) {
  return ReadUtf16(source, length, std::endian::little).Report(consumed, code_point);
}

// AsUcs2() has to come before the delivery: `unit` holds 16 bits, and a larger character must
// become an error rather than lose its high bits.
CesErrorCode Utf8DecodeUcs2Char(const char* source, uint32_t length, uint32_t* consumed,
                                char16_t* unit) {
  return ReadUtf8(source, length).AsUcs2().Deliver(consumed, unit);
}

CesErrorCode Utf16DecodeUcs2Char(const char16_t* source, uint32_t length, uint32_t* consumed,
                                 char16_t* unit) {
  return ReadUtf16(source, length, std::endian::native).AsUcs2().Report(consumed, unit);
}

CesErrorCode Utf16BeDecodeUcs2Char(const uint8_t* source, uint32_t length, uint32_t* consumed,
                                   char16_t* unit) {
  return ReadUtf16(source, length, std::endian::big).AsUcs2().Report(consumed, unit);
}

CesErrorCode Utf8EncodeChar(char32_t code_point, char* buffer, uint32_t room, uint32_t* length) {
  return EncodeUnicode(CesForm::kUtf8, code_point).Deliver(buffer, room, length);
}

// The unit is widened as it stands, so half of a surrogate pair is encoded by itself: 0xD83D
// yields ED A0 BD along with kErrInvalidCharacter.
CesErrorCode Ucs2EncodeUtf8Char(char16_t unit, char* buffer, uint32_t room, uint32_t* length) {
  return Utf8EncodeChar(unit, buffer, room, length);
}

CesErrorCode Utf16EncodeChar(char32_t code_point, char16_t* buffer, uint32_t room,
                             uint32_t* length) {
  Encoded encoded = EncodeUnicode(CesForm::kUtf16, code_point);
  // A call that neither writes nor measures does not look for surrogates.
  const bool idle = (buffer == nullptr || room == 0) && length == nullptr;
  // Only the surrogate error is lifted. A value too large for UTF-16 still fails in an idle call.
  if (idle && encoded.code == kErrInvalidCharacter) encoded.code = 0;
  return encoded.Deliver(buffer, room, length);
}

// One unit never makes a pair, so the result is that same unit, with kErrInvalidCharacter if it is
// a surrogate.
CesErrorCode Ucs2ToUtf16Char(char16_t unit, char16_t* buffer, uint32_t room, uint32_t* length) {
  return Utf16EncodeChar(unit, buffer, room, length);
}

}  // namespace orv::charset
