// The string converters. Each is a pair of a length form and a converting form:
//
//   orvCesXStrGetYLen(context, source, source_length, &consumed, &length)
//   orvCesXStrToYStr(context, source, source_length, &consumed, buffer, buffer_size, &length)
//
// Lengths and sizes count the units of their own text, and no text needs to be aligned. The source
// ends at its first 0 unit or after `source_length` units, whichever comes first; a length of 0
// leaves it to the 0 unit. `consumed` is optional, and so is the converting form's `length`.
//
// The length form reports the units that the output needs, without a terminator. The converting
// form keeps one unit of the buffer for the terminator and always writes it. When the output does
// not fit, it writes the characters that do and answers kErrBufferTooSmall. After any failure
// `consumed` and `length` tell how far the conversion came, so that a piece which ends inside a
// character (kErrTruncated; only a source with a length can) may be carried over to the next.
#pragma once

#include <cstdint>

#include "charset/context.h"
#include "charset/error.h"
#include "charset/form.h"

namespace orv::charset {

// The two forms of any conversion.
CesErrorCode MeasureString(Conversion conversion, UcsContext* context, const void* source,
                           uint32_t source_length, uint32_t* consumed, uint32_t* length);
CesErrorCode ConvertString(Conversion conversion, UcsContext* context, const void* source,
                           uint32_t source_length, uint32_t* consumed, void* buffer,
                           uint32_t buffer_size, uint32_t* length);

// The same with the types of the units: char for UTF-8 and the legacy sets, char16_t for UTF-16
// and UCS-2, char32_t for UTF-32 and UCS-4.
template <Conversion kConversion, typename Source>
CesErrorCode LengthForm(UcsContext* context, const Source* source, uint32_t source_length,
                        uint32_t* consumed, uint32_t* length) {
  return MeasureString(kConversion, context, source, source_length, consumed, length);
}
template <Conversion kConversion, typename Source, typename Target>
CesErrorCode ConvertingForm(UcsContext* context, const Source* source, uint32_t source_length,
                            uint32_t* consumed, Target* buffer, uint32_t buffer_size,
                            uint32_t* length) {
  return ConvertString(kConversion, context, source, source_length, consumed, buffer, buffer_size,
                       length);
}

// Between Unicode forms. A null context stands for the defaults of UcsContextInit().
inline constexpr auto& orvCesUtf16StrGetUtf8Len = LengthForm<Conversion::kUtf16ToUtf8, char16_t>;
inline constexpr auto& orvCesUtf16StrToUtf8Str =
    ConvertingForm<Conversion::kUtf16ToUtf8, char16_t, char>;
inline constexpr auto& orvCesUtf8StrGetUtf16Len = LengthForm<Conversion::kUtf8ToUtf16, char>;
inline constexpr auto& orvCesUtf8StrToUtf16Str =
    ConvertingForm<Conversion::kUtf8ToUtf16, char, char16_t>;
inline constexpr auto& orvCesUcs2StrGetUtf16Len = LengthForm<Conversion::kUcs2ToUtf16, char16_t>;
inline constexpr auto& orvCesUcs2StrToUtf16Str =
    ConvertingForm<Conversion::kUcs2ToUtf16, char16_t, char16_t>;
inline constexpr auto& orvCesUcs2StrGetUtf8Len = LengthForm<Conversion::kUcs2ToUtf8, char16_t>;
inline constexpr auto& orvCesUcs2StrToUtf8Str =
    ConvertingForm<Conversion::kUcs2ToUtf8, char16_t, char>;
inline constexpr auto& orvCesUtf16StrToUcs2Str =
    ConvertingForm<Conversion::kUtf16ToUcs2, char16_t, char16_t>;
inline constexpr auto& orvCesUtf8StrGetUcs2Len = LengthForm<Conversion::kUtf8ToUcs2, char>;
inline constexpr auto& orvCesUtf8StrToUcs2Str =
    ConvertingForm<Conversion::kUtf8ToUcs2, char, char16_t>;

// To the bound codec, whichever that is. U+FEFF is always dropped.
inline constexpr auto& orvCesUcs2StrGetSJisLen = LengthForm<Conversion::kUcs2ToCodec, char16_t>;
inline constexpr auto& orvCesUcs2StrToSJisStr =
    ConvertingForm<Conversion::kUcs2ToCodec, char16_t, char>;
inline constexpr auto& orvCesUcs4StrGetMbcsLen = LengthForm<Conversion::kUcs4ToCodec, char32_t>;
inline constexpr auto& orvCesUcs4StrToMbcsStr =
    ConvertingForm<Conversion::kUcs4ToCodec, char32_t, char>;
inline constexpr auto& orvCesUtf16StrGetMbcsLen = LengthForm<Conversion::kUtf16ToCodec, char16_t>;
inline constexpr auto& orvCesUtf16StrToMbcsStr =
    ConvertingForm<Conversion::kUtf16ToCodec, char16_t, char>;
inline constexpr auto& orvCesUtf32StrGetMbcsLen = LengthForm<Conversion::kUtf32ToCodec, char32_t>;
inline constexpr auto& orvCesUtf32StrToMbcsStr =
    ConvertingForm<Conversion::kUtf32ToCodec, char32_t, char>;
inline constexpr auto& orvCesUtf8StrGetMbcsLen = LengthForm<Conversion::kUtf8ToCodec, char>;
inline constexpr auto& orvCesUtf8StrToMbcsStr =
    ConvertingForm<Conversion::kUtf8ToCodec, char, char>;

// From the bound codec, whichever that is. The output character limit counts units.
inline constexpr auto& orvCesMbcsStrGetUcs2Len = LengthForm<Conversion::kCodecToUcs2, char>;
inline constexpr auto& orvCesMbcsStrToUcs2Str =
    ConvertingForm<Conversion::kCodecToUcs2, char, char16_t>;
inline constexpr auto& orvCesMbcsStrGetUcs4Len = LengthForm<Conversion::kCodecToUcs4, char>;
inline constexpr auto& orvCesMbcsStrToUcs4Str =
    ConvertingForm<Conversion::kCodecToUcs4, char, char32_t>;
inline constexpr auto& orvCesMbcsStrGetUtf16Len = LengthForm<Conversion::kCodecToUtf16, char>;
inline constexpr auto& orvCesMbcsStrToUtf16Str =
    ConvertingForm<Conversion::kCodecToUtf16, char, char16_t>;
inline constexpr auto& orvCesMbcsStrGetUtf32Len = LengthForm<Conversion::kCodecToUtf32, char>;
inline constexpr auto& orvCesMbcsStrToUtf32Str =
    ConvertingForm<Conversion::kCodecToUtf32, char, char32_t>;
inline constexpr auto& orvCesMbcsStrGetUtf8Len = LengthForm<Conversion::kCodecToUtf8, char>;
inline constexpr auto& orvCesMbcsStrToUtf8Str =
    ConvertingForm<Conversion::kCodecToUtf8, char, char>;

// With a context that CesBindIso2022JpCodec() has started. The encoder returns to US-ASCII at the
// end of its output, unless kMoreFollows is set and it has consumed the whole of `source_length`.
// It keeps room for that return either way, up to four bytes more than the length form reports.
inline constexpr auto& orvCesUcs2StrGetIso2022JpLen =
    LengthForm<Conversion::kUcs2ToIso2022, char16_t>;
inline constexpr auto& orvCesUcs2StrToIso2022JpStr =
    ConvertingForm<Conversion::kUcs2ToIso2022, char16_t, char>;
inline constexpr auto& orvCesIso2022StrGetUcs2Len = LengthForm<Conversion::kIso2022ToUcs2, char>;
inline constexpr auto& orvCesIso2022StrToUcs2Str =
    ConvertingForm<Conversion::kIso2022ToUcs2, char, char16_t>;

// Other names.
inline constexpr auto& orvCesUcs2StrGetSbcsLen = orvCesUcs2StrGetSJisLen;
inline constexpr auto& orvCesUcs2StrToSbcsStr = orvCesUcs2StrToSJisStr;
inline constexpr auto& orvCesSJisStrGetUcs2Len = orvCesMbcsStrGetUcs2Len;
inline constexpr auto& orvCesSJisStrToUcs2Str = orvCesMbcsStrToUcs2Str;
inline constexpr auto& orvCesSbcsStrGetUcs2Len = orvCesMbcsStrGetUcs2Len;
inline constexpr auto& orvCesSbcsStrToUcs2Str = orvCesMbcsStrToUcs2Str;
inline constexpr auto& orvCesGbStrGetUcs2Len = orvCesMbcsStrGetUcs2Len;
inline constexpr auto& orvCesGbStrToUcs2Str = orvCesMbcsStrToUcs2Str;
inline constexpr auto& orvCesBig5StrGetUcs2Len = orvCesMbcsStrGetUcs2Len;
inline constexpr auto& orvCesBig5StrToUcs2Str = orvCesMbcsStrToUcs2Str;

}  // namespace orv::charset
