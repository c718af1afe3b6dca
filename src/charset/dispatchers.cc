/*
 * Serves Unicode text whose form is a run-time value by choosing one of the string conversions and
 * translating between byte counts and unit counts. A route gives the conversion for each direction
 * and, for some forms, a byte order, which is imposed on the caller's context while the conversion
 * runs and then taken back. The helper for each direction makes its own checks before it calls
 * back into the converter.
 */
#include "charset/dispatchers.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "charset/character.h"
#include "charset/converters.h"

namespace orv::charset {
namespace {

struct Route {
  CesForm form;
  Conversion to_codec;
  Conversion from_codec;
  std::optional<uint32_t> order = std::nullopt;  // Where the form fixes it.
};

// kCodec has no row, which is how the dispatchers come to refuse it. UCS-2 and UCS-4 carry no
// order because they are in host order.
constexpr Route kRoutes[] = {
    {CesForm::kUtf8, Conversion::kUtf8ToCodec, Conversion::kCodecToUtf8},
    {CesForm::kUtf16, Conversion::kUtf16ToCodec, Conversion::kCodecToUtf16},
    {CesForm::kUtf16Be, Conversion::kUtf16ToCodec, Conversion::kCodecToUtf16, kOrderBigEndian},
    {CesForm::kUtf16Le, Conversion::kUtf16ToCodec, Conversion::kCodecToUtf16, kOrderLittleEndian},
    {CesForm::kUcs2, Conversion::kUcs2ToCodec, Conversion::kCodecToUcs2},
    {CesForm::kUtf32, Conversion::kUtf32ToCodec, Conversion::kCodecToUtf32},
    {CesForm::kUtf32Be, Conversion::kUtf32ToCodec, Conversion::kCodecToUtf32, kOrderBigEndian},
    {CesForm::kUtf32Le, Conversion::kUtf32ToCodec, Conversion::kCodecToUtf32, kOrderLittleEndian},
    {CesForm::kUcs4, Conversion::kUcs4ToCodec, Conversion::kCodecToUcs4},
};

const Route* FindRoute(CesForm form) {
  const auto* route = std::find_if(std::begin(kRoutes), std::end(kRoutes),
                                   [form](const Route& each) { return each.form == form; });
  return route == std::end(kRoutes) ? nullptr : route;
}

// Imposes the byte order of a route on one side of the context's conversions.
class ScopedOrder {
 public:
  enum class Side { kInput, kOutput };

  ScopedOrder(UcsContext& context, const Route& route, Side side)
      : mode_(UnitSize(route.form) == sizeof(char32_t) ? context.utf32_mode : context.utf16_mode),
        switching_(context.bom_switching),
        saved_mode_(mode_),
        saved_switching_(switching_) {
    if (!route.order) return;
    // Only the nibble of the given side changes. With a mode of 0x11, big-endian input gives
    // ModeByte(0, 1), which is 0x01, so the output stays little-endian.
    mode_ = side == Side::kInput ? ModeByte(*route.order, OutputOrder(mode_))
                                 : ModeByte(InputOrder(mode_), *route.order);
    // Otherwise a byte-swapped U+FEFF could overturn the order that the form names.
    switching_ = 0;
  }
  ScopedOrder(const ScopedOrder&) = delete;
  ScopedOrder& operator=(const ScopedOrder&) = delete;
  // Runs on every way out, for routes without an order too, so the caller finds both settings as
  // they were.
  ~ScopedOrder() {
    mode_ = saved_mode_;
    switching_ = saved_switching_;
  }

 private:
  // The references must be declared before the saved values, which are initialized by reading
  // through them.
  uint8_t& mode_;
  uint8_t& switching_;
  const uint8_t saved_mode_;
  const uint8_t saved_switching_;
};

// Runs `convert(conversion, source units, &units consumed)` over a source that is given in bytes.
template <typename Convert>
CesErrorCode FromUnicode(UcsContext* context, CesForm form, uint32_t source_bytes,
                         uint32_t* consumed, Convert convert) {
  SetIfGiven(consumed, 0);
  const uint8_t unit = UnitSize(form);
  const Route* route = FindRoute(form);
  if (route == nullptr || context == nullptr) return UcsSetError(context, unit, 1, kErrBadArgument);
  // Seven bytes of UTF-16 make 3 whole units and a partial one.
  const uint32_t whole_units = source_bytes / unit;
  const bool partial_unit = source_bytes % unit != 0;
  // A count of 0 would tell the converter to read on to a 0 unit, so a single byte of UTF-16 has
  // to be turned away here. A source length of 0 passes and keeps that meaning.
  if (whole_units == 0 && partial_unit) return UcsSetError(context, unit, 1, kErrTruncated);

  const ScopedOrder order(*context, *route, ScopedOrder::Side::kInput);
  uint32_t units = 0;
  const CesErrorCode code = convert(route->to_codec, whole_units, &units);
  SetIfGiven(consumed, units * unit);
  // The partial unit matters only if the conversion got as far as it: an earlier error takes
  // precedence, and a text that ended sooner at a 0 unit does not reach it. For the seven bytes
  // above, `consumed` is then 6, and the last byte can be carried over to the next piece.
  if (code != 0 || units != whole_units || !partial_unit) return code;
  // The converter has recorded a success by now; its counts stay and just the result changes.
  if (context->error_record != nullptr) context->error_record->result = kErrTruncated;
  return kErrTruncated;
}

// Runs `convert(conversion)`.
template <typename Convert>
CesErrorCode ToUnicode(UcsContext* context, CesForm form, uint32_t* consumed, Convert convert) {
  SetIfGiven(consumed, 0);
  const Route* route = FindRoute(form);
  if (route == nullptr || context == nullptr) {
    return UcsSetError(context, 1, UnitSize(form), kErrBadArgument);
  }
  const ScopedOrder order(*context, *route, ScopedOrder::Side::kOutput);
  // `consumed` needs no scaling in this direction, since codec text is counted in bytes.
  return convert(route->from_codec);
}

}  // namespace

CesErrorCode orvCesUnicodeStrGetMbcsLen(UcsContext* context, CesForm form, const void* source,
                                        uint32_t source_length, uint32_t* consumed,
                                        uint32_t* length) {
  // Checked ahead of the helper because the pointer is written through next.
  if (length == nullptr) {
    SetIfGiven(consumed, 0);
    return UcsSetError(context, UnitSize(form), 1, kErrBadArgument);
  }
  *length = 0;
  return FromUnicode(context, form, source_length, consumed,
                     [&](Conversion conversion, uint32_t units, uint32_t* taken) {
                       return MeasureString(conversion, context, source, units, taken, length);
                     });
}

CesErrorCode orvCesUnicodeStrToMbcsStr(UcsContext* context, CesForm form, const void* source,
                                       uint32_t source_length, uint32_t* consumed, char* buffer,
                                       uint32_t buffer_size, uint32_t* length) {
  SetIfGiven(length, 0);
  // The helper may refuse the call before ConvertString() can write its terminator, so the buffer
  // is made an empty string beforehand.
  if (buffer_size != 0) SetIfGiven(buffer, '\0');
  return FromUnicode(context, form, source_length, consumed,
                     [&](Conversion conversion, uint32_t units, uint32_t* taken) {
                       return ConvertString(conversion, context, source, units, taken, buffer,
                                            buffer_size, length);
                     });
}

CesErrorCode orvCesMbcsStrGetUnicodeLen(UcsContext* context, const char* source,
                                        uint32_t source_length, uint32_t* consumed, CesForm form,
                                        uint32_t* length) {
  SetIfGiven(length, 0);
  const CesErrorCode code = ToUnicode(context, form, consumed, [&](Conversion conversion) {
    return MeasureString(conversion, context, source, source_length, consumed, length);
  });
  // Three UTF-16 units give (3 + 1) * 2 = 8 bytes. This runs after a failure too, so a refused
  // call reports the size of one unit.
  if (length != nullptr) *length = (*length + 1) * UnitSize(form);
  return code;
}

CesErrorCode orvCesMbcsStrToUnicodeStr(UcsContext* context, const char* source,
                                       uint32_t source_length, uint32_t* consumed, CesForm form,
                                       void* buffer, uint32_t buffer_size, uint32_t* length) {
  const uint32_t unit = UnitSize(form);
  // A buffer smaller than one unit is cleared as far as it reaches. With 3 bytes for UTF-32 the
  // converter is told of 0 units and writes no terminator itself.
  if (buffer != nullptr) std::memset(buffer, 0, std::min(buffer_size, unit));
  uint32_t units = 0;
  const CesErrorCode code = ToUnicode(context, form, consumed, [&](Conversion conversion) {
    // The division rounds down: 9 bytes hold 4 UTF-16 units, 3 of text and the terminator.
    return ConvertString(conversion, context, source, source_length, consumed, buffer,
                         buffer_size / unit, &units);
  });
  // Leaves out the terminator, which the length form above counts.
  SetIfGiven(length, units * unit);
  return code;
}

}  // namespace orv::charset
