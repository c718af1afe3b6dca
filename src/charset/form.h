// The forms that text comes in, and the conversions between them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv::charset {

enum class CesForm : uint32_t {
  kCodec = 0,  // The character set of the bound codec. The dispatchers refuse it.
  kUtf8 = 8,
  kUtf16 = 16,  // In the byte order that the context gives.
  kUtf16Be = 17,
  kUtf16Le = 18,
  kUcs2 = 19,   // In host order.
  kUtf32 = 32,  // In the byte order that the context gives.
  kUtf32Be = 33,
  kUtf32Le = 34,
  kUcs4 = 35,  // In host order.
};

// Bytes in one unit of the form.
constexpr uint8_t UnitSize(CesForm form) {
  if (form >= CesForm::kUtf16 && form <= CesForm::kUcs2) return 2;
  if (form >= CesForm::kUtf32 && form <= CesForm::kUcs4) return 4;
  return 1;
}

enum class Conversion : uint8_t {
  kUtf16ToUtf8,
  kUtf8ToUtf16,
  kUcs2ToUtf16,
  kUcs2ToUtf8,
  kUtf16ToUcs2,
  kUtf8ToUcs2,
  kUcs2ToCodec,
  kUcs4ToCodec,
  kUtf16ToCodec,
  kUtf32ToCodec,
  kUtf8ToCodec,
  kCodecToUcs2,
  kCodecToUcs4,
  kCodecToUtf16,
  kCodecToUtf32,
  kCodecToUtf8,
  kUcs2ToIso2022,
  kIso2022ToUcs2,
};
inline constexpr size_t kConversionCount = static_cast<size_t>(Conversion::kIso2022ToUcs2) + 1;

}  // namespace orv::charset
