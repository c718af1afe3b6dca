/*
 * Binds codecs to contexts and sends single characters through the bound one. A binder resets the
 * context and stores pointers to the codec and to one of two method records, and each later call
 * finds the codec through BoundCodec(). Decoding calls share Decode() and differ in what they do
 * with its result: deliver it, narrow it to UCS-2, or have Recode() encode it as UTF-16 or UTF-8.
 * Encoding calls meet in CesEncodeChar(). On a context without a codec they all return an error.
 */
#include "charset/binding.h"

#include "charset/character.h"
#include "charset/unicode_chars.h"

namespace orv::charset {
namespace {

CesErrorCode MeasureWithTerminator(UcsContext* context, CesForm form, const void* source,
                                   uint32_t source_length, uint32_t* consumed, uint32_t* length) {
  const CesErrorCode code =
      orvCesUnicodeStrGetMbcsLen(context, form, source, source_length, consumed, length);
  // The record's length operations count the terminator, so one is added for it here: 5 becomes 6.
  // A caller that passes no `length` gets only the code.
  if (length != nullptr) ++*length;
  return code;
}

constexpr uint32_t kMethodRecordKind = 0x80;
// Contexts keep the address of a record, so both records need static storage. The length and
// conversion operations stay null in this one.
constexpr CesMethodRecord kGenericMethods = {kMethodRecordKind, CesSetReplacement};
constexpr CesMethodRecord kMbcsMethods = {
    .kind = kMethodRecordKind,
    .set_replacement = CesSetReplacement,
    .to_unicode_length = orvCesMbcsStrGetUnicodeLen,
    .from_unicode_length = MeasureWithTerminator,
    .to_unicode = orvCesMbcsStrToUnicodeStr,
    .from_unicode = orvCesUnicodeStrToMbcsStr,
};

CesErrorCode Bind(UcsContext* context, const CesCodec* codec, const CesMethodRecord& methods) {
  if (context == nullptr) return kErrBadArgument;
  *context = {};
  if (codec == nullptr || codec->id == 0) return kErrBadArgument;
  UcsContextInit(context);
  // These two are set after UcsContextInit(), which starts the context afresh and would not leave
  // them standing.
  context->codec = codec;
  context->methods = &methods;
  return 0;
}

const CesCodec* BoundCodec(const UcsContext* context) {
  return context == nullptr ? nullptr : context->codec;
}

Decoded Decode(const UcsContext* context, const char* source, uint32_t available) {
  const CesCodec* codec = BoundCodec(context);
  // The members not named here keep their defaults of 0, which is how the callers' outputs become
  // 0 without a codec.
  if (codec == nullptr || codec->decode == nullptr) return {kErrNoCodec};
  Decoded decoded;
  decoded.code = codec->decode(codec, source, available, &decoded.length, &decoded.character);
  return decoded;
}

// Hands a decoded character on to `encode`.
template <typename Unit, typename Encoder>
CesErrorCode Recode(const Decoded& decoded, uint32_t* consumed, Encoder encode, Unit* buffer,
                    uint32_t room, uint32_t* length) {
  // `consumed` is set before encoding, so it is also known when the buffer turns out too small.
  // `length` is cleared because a decoding error skips the encoder that would set it.
  SetIfGiven(consumed, decoded.length);
  SetIfGiven(length, 0);
  return decoded.code != 0 ? decoded.code : encode(decoded.character, buffer, room, length);
}

}  // namespace

CesErrorCode CesBindCodec(UcsContext* context, const CesCodec* codec) {
  return Bind(context, codec, kGenericMethods);
}

CesErrorCode CesBindMbcsCodec(UcsContext* context, const CesCodec* codec) {
  return Bind(context, codec, kMbcsMethods);
}

CesErrorCode CesSetReplacement(UcsContext* context, char32_t code_point) {
  if (BoundCodec(context) == nullptr) return kErrBadArgument;
  UcsHandlerState& state = context->handler_state;
  state.replacement_bytes = {};
  state.replacement_value = 0;

  CodecBytes bytes = {};
  uint32_t length = 0;
  // Encodes into a local array, so that whatever a failing codec has written there does not reach
  // the state cleared above.
  const CesErrorCode code =
      CesEncodeUtf32Char(context, code_point, bytes.data(), bytes.size(), &length);
  if (code != 0) return code;
  state.replacement_bytes = bytes;
  for (uint32_t i = 0; i < length; ++i) {
    // The first byte ends up highest: 0x81 0x45 gives 0x8145. Without the cast, a byte above 0x7F
    // could be sign-extended and overwrite the higher bits.
    state.replacement_value = state.replacement_value << 8 | static_cast<uint8_t>(bytes[i]);
  }
  return 0;
}

CesErrorCode CesEncodeChar(const UcsContext* context, char32_t code_point, char* buffer,
                           uint32_t room, uint32_t* length) {
  SetIfGiven(length, 0);
  const CesCodec* codec = BoundCodec(context);
  if (codec == nullptr || codec->encode == nullptr) return kErrNoCodec;
  return codec->encode(code_point, codec, buffer, room, length);
}

CesErrorCode CesEncodeUcs2Char(const UcsContext* context, char16_t unit, char* buffer,
                               uint32_t room, uint32_t* length) {
  // The unit is widened as it is. Surrogate pairs are not joined, so each half reaches the codec
  // as a code point of its own.
  return CesEncodeChar(context, unit, buffer, room, length);
}

CesErrorCode CesEncodeUtf32Char(const UcsContext* context, char32_t code_point, char* buffer,
                                uint32_t room, uint32_t* length) {
  if (code_point <= kMaxUnicode) return CesEncodeChar(context, code_point, buffer, room, length);
  SetIfGiven(length, 0);
  return kErrMalformed;
}

CesErrorCode CesDecodeChar(const UcsContext* context, const char* source, uint32_t available,
                           uint32_t* consumed, char32_t* code_point) {
  return Decode(context, source, available).Deliver(consumed, code_point);
}

CesErrorCode CesDecodeUcs2Char(const UcsContext* context, const char* source, uint32_t available,
                               uint32_t* consumed, char16_t* unit) {
  // U+20000 does not fit one unit: AsUcs2() makes it 0 with kErrOutOfRange but keeps its length,
  // so the caller can still step over it.
  return Decode(context, source, available).AsUcs2().Deliver(consumed, unit);
}

CesErrorCode CesDecodeUtf16Char(const UcsContext* context, const char* source, uint32_t available,
                                uint32_t* consumed, char16_t* buffer, uint32_t room,
                                uint32_t* length) {
  return Recode(Decode(context, source, available), consumed, Utf16EncodeChar, buffer, room,
                length);
}

CesErrorCode CesDecodeUtf8Char(const UcsContext* context, const char* source, uint32_t available,
                               uint32_t* consumed, char* buffer, uint32_t room, uint32_t* length) {
  return Recode(Decode(context, source, available), consumed, Utf8EncodeChar, buffer, room, length);
}

}  // namespace orv::charset
