// Binding a codec to a context, and single characters through the bound codec.
#pragma once

#include <cstdint>

#include "charset/codec.h"
#include "charset/context.h"
#include "charset/dispatchers.h"
#include "charset/error.h"

namespace orv::charset {

// Starts the context afresh, as UcsContextInit() does, with `codec` bound: settings, stream flags
// and shift state are gone. A null codec, or one whose id is 0, answers kErrBadArgument and leaves
// the context all zero.
CesErrorCode CesBindCodec(UcsContext* context, const CesCodec* codec);
inline constexpr auto& CesBindSbcsCodec = CesBindCodec;
inline constexpr auto& CesBindSJisCodec = CesBindCodec;
inline constexpr auto& CesBindGbCodec = CesBindCodec;
inline constexpr auto& CesBindBig5Codec = CesBindCodec;
// The same, with a method record that holds the dispatchers.
CesErrorCode CesBindMbcsCodec(UcsContext* context, const CesCodec* codec);

// Sets what kPolicyReplace writes into legacy output. A character that the bound codec cannot
// encode leaves no replacement, and its error is returned.
CesErrorCode CesSetReplacement(UcsContext* context, char32_t code_point);

// What a binder leaves in the context's `methods`. An operation may be null.
struct CesMethodRecord {
  uint32_t kind;
  decltype(&CesSetReplacement) set_replacement;
  // Both length operations count the terminator.
  decltype(&orvCesMbcsStrGetUnicodeLen) to_unicode_length = nullptr;
  decltype(&orvCesUnicodeStrGetMbcsLen) from_unicode_length = nullptr;
  decltype(&orvCesMbcsStrToUnicodeStr) to_unicode = nullptr;
  decltype(&orvCesUnicodeStrToMbcsStr) from_unicode = nullptr;
};

// One character through the bound codec. The outputs are optional, and are 0 when there is no such
// codec or operation (kErrNoCodec).
CesErrorCode CesEncodeChar(const UcsContext* context, char32_t code_point, char* buffer,
                           uint32_t room, uint32_t* length);
CesErrorCode CesEncodeUcs2Char(const UcsContext* context, char16_t unit, char* buffer,
                               uint32_t room, uint32_t* length);
// A value above U+10FFFF is malformed.
CesErrorCode CesEncodeUtf32Char(const UcsContext* context, char32_t code_point, char* buffer,
                                uint32_t room, uint32_t* length);
CesErrorCode CesDecodeChar(const UcsContext* context, const char* source, uint32_t available,
                           uint32_t* consumed, char32_t* code_point);
CesErrorCode CesDecodeUcs2Char(const UcsContext* context, const char* source, uint32_t available,
                               uint32_t* consumed, char16_t* unit);
CesErrorCode CesDecodeUtf16Char(const UcsContext* context, const char* source, uint32_t available,
                                uint32_t* consumed, char16_t* buffer, uint32_t room,
                                uint32_t* length);
CesErrorCode CesDecodeUtf8Char(const UcsContext* context, const char* source, uint32_t available,
                               uint32_t* consumed, char* buffer, uint32_t room, uint32_t* length);

}  // namespace orv::charset
