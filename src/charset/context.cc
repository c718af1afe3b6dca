/*
 * Initialises and adjusts the context that holds a conversion's settings. UcsContextInit clears
 * everything and sets defaults, so it comes before the setters and before a codec is bound.
 * UcsContextReset restores a smaller group of fields and leaves the codec and byte orders alone.
 * UcsSetError reports a result through the error record, if the context has one.
 */
#include "charset/context.h"

#include <algorithm>

namespace orv::charset {
namespace {

constexpr char32_t kDefaultReplacement = 0xFFFD;
constexpr uint8_t kStreamFlags = kContinuation | kMoreFollows;

uint32_t ChooseOrder(uint32_t wanted, uint32_t current) {
  // Values other than kOrderUnchanged that lie above kOrderLittleEndian are taken as
  // little-endian.
  return wanted == kOrderUnchanged ? current : std::min(wanted, kOrderLittleEndian);
}

CesErrorCode SetSwitch(UcsContext* context, uint8_t UcsContext::*field, uint32_t value) {
  if (context == nullptr || value > 1) return kErrBadArgument;
  context->*field = value;
  return 0;
}

CesErrorCode ChangeStreamFlags(UcsContext* context, uint8_t set, uint8_t clear) {
  if (context == nullptr) return kErrBadArgument;
  context->stream_flags = (context->stream_flags & ~clear) | set;
  return 0;
}

}  // namespace

CesErrorCode UcsContextInit(UcsContext* context) {
  if (context == nullptr) return kErrBadArgument;
  *context = {};
  UcsContextReset(context);
  context->utf16_mode = context->utf32_mode = ModeByte(kOrderLittleEndian, kOrderLittleEndian);
  context->bom_switching = 1;
  context->bom_mode = BomMode::kConvert;
  context->handler_state.byte_order_state = kOrderLittleEndian;
  context->handler_state.replacement_character = kDefaultReplacement;
  return 0;
}

CesErrorCode UcsContextSetMode(UcsContext* context, uint32_t input_order, uint32_t output_order) {
  if (context == nullptr || std::max(input_order, output_order) > kOrderUnchanged) {
    return kErrBadArgument;
  }
  const uint8_t mode = context->utf16_mode;
  // Each half of the byte is chosen separately, so one order can change while the other stays. The
  // mode for UTF-32 is not touched.
  context->utf16_mode = ModeByte(ChooseOrder(input_order, InputOrder(mode)),
                                 ChooseOrder(output_order, OutputOrder(mode)));
  return 0;
}

CesErrorCode UcsContextSetOption(UcsContext* context, uint32_t value) {
  return SetSwitch(context, &UcsContext::bom_switching, value);
}

CesErrorCode UcsContextSetBool(UcsContext* context, uint32_t value) {
  // UcsContextReset puts this back to 0, so the option has to be set after a reset.
  return SetSwitch(context, &UcsContext::iso2022jp_option, value);
}

CesErrorCode UcsContextSetFlag1(UcsContext* context) {
  return ChangeStreamFlags(context, kContinuation, 0);
}

CesErrorCode UcsContextSetFlag2(UcsContext* context) {
  return ChangeStreamFlags(context, kMoreFollows, 0);
}

CesErrorCode UcsContextClearFlags(UcsContext* context) {
  return ChangeStreamFlags(context, 0, kStreamFlags);
}

void UcsContextReset(UcsContext* context) {
  if (context == nullptr) return;
  UcsContextClearFlags(context);
  context->source_character_limit = kNoLimit;
  context->output_character_limit = kNoLimit;
  context->iso2022jp_option = 0;
  context->policy = 0;
  // From here on UcsSetError only returns its code, until a new record is attached.
  context->error_record = nullptr;
}

CesErrorCode UcsSetError(UcsContext* context, uint8_t source_kind, uint8_t destination_kind,
                         CesErrorCode code) {
  // The code is returned unchanged, with or without a record, so a caller can return this call's
  // result directly.
  if (context == nullptr || context->error_record == nullptr) return code;
  UcsErrorRecord& record = *context->error_record;
  // Saved because this field has to outlive the clearing of the record.
  const uint32_t last_character = record.last_character;
  record = {};
  record.source_kind = source_kind;
  record.destination_kind = destination_kind;
  record.last_character = last_character;
  record.result = code;
  return code;
}

}  // namespace orv::charset
