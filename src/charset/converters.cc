/*
 * Checks the arguments of a string conversion, runs the shared conversion loop on it and hands
 * back the results through the caller's pointers. Both entry points look up a Converter and pass
 * the same checks; measuring gives the loop a request without an output, while converting adds a
 * buffer and its room. The running state lives in the caller's context, so calls that continue a
 * text must share one.
 */
#include "charset/converters.h"

#include <cstring>

#include "charset/character.h"
#include "charset/loop/conversion_loop.h"
#include "charset/loop/converter.h"

namespace orv::charset {
namespace {

CesErrorCode Refuse(const Converter& converter, UcsContext* context, CesErrorCode code) {
  return UcsSetError(context, UnitSize(converter.reader.form), UnitSize(converter.writer.form),
                     code);
}

CesErrorCode CheckArguments(const Converter& converter, UcsContext* context, const void* source) {
  // The codec is bound in the context, so only conversions between Unicode forms can do without
  // one.
  if (context == nullptr && converter.UsesCodec()) return kErrBadArgument;
  return source == nullptr ? Refuse(converter, context, kErrNoSource) : 0;
}

Outcome Convert(const Converter& converter, UcsContext* context, const Request& request) {
  if (context != nullptr) return RunConversionLoop(converter, *context, request);
  // Made afresh for each call, so no stream state carries over to the next piece.
  UcsContext defaults;
  UcsContextInit(&defaults);
  return RunConversionLoop(converter, defaults, request);
}

Outcome ConvertInto(const Converter& converter, UcsContext* context, const Request& request) {
  if (const CesErrorCode code = CheckArguments(converter, context, request.source)) return {code};
  if (request.output != nullptr) return Convert(converter, context, request);

  // With a codec the text is still run through, which fills the error record. A failure found on
  // the way stays in the record, while the caller gets kErrNoBuffer.
  if (converter.UsesCodec()) {
    const bool succeeded = Convert(converter, context, request).code == 0;
    if (succeeded && context->error_record != nullptr) context->error_record->result = kErrNoBuffer;
  }
  return {kErrNoBuffer};
}

}  // namespace

CesErrorCode MeasureString(Conversion conversion, UcsContext* context, const void* source,
                           uint32_t source_length, uint32_t* consumed, uint32_t* length) {
  const Converter& converter = ConverterOf(conversion);
  Outcome outcome = {CheckArguments(converter, context, source)};
  if (outcome.code == 0) {
    outcome = length == nullptr ? Outcome{Refuse(converter, context, kErrBadArgument)}
                                : Convert(converter, context, {AsBytes(source), source_length});
  }
  SetIfGiven(consumed, outcome.consumed);
  SetIfGiven(length, outcome.length);
  return outcome.code;
}

CesErrorCode ConvertString(Conversion conversion, UcsContext* context, const void* source,
                           uint32_t source_length, uint32_t* consumed, void* buffer,
                           uint32_t buffer_size, uint32_t* length) {
  const Converter& converter = ConverterOf(conversion);
  auto* const output = static_cast<uint8_t*>(buffer);
  const bool terminate = output != nullptr && buffer_size != 0;
  const Outcome outcome =
      ConvertInto(converter, context,
                  {AsBytes(source), source_length, output, terminate ? buffer_size - 1 : 0});
  if (terminate) {
    // A buffer of 5 UTF-16 units leaves room for 4; with all 4 written, the terminator goes into
    // bytes 8 and 9. It is set bytewise because the buffer may be unaligned.
    const size_t unit = UnitSize(converter.writer.form);
    std::memset(output + outcome.length * unit, 0, unit);
  }
  SetIfGiven(consumed, outcome.consumed);
  SetIfGiven(length, outcome.length);
  return outcome.code;
}

}  // namespace orv::charset
