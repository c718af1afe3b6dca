/*
 * Picks the handler for a conversion error, first from the policy word and otherwise from the
 * handler tables. Both are indexed by the place of the error in the list from HandledErrors, so
 * the order of that list matters.
 */
#include "charset/loop/handler_choice.h"

#include <algorithm>
#include <array>

namespace orv::charset {
namespace {

// The error that each nibble of the policy word serves, or 0.
std::array<CesErrorCode, kPolicyCount> HandledErrors(const Converter& converter) {
  if (converter.FromCodec()) return {kErrMalformed, kErrNoMapping, kErrOutOfRange, 0};
  if (!converter.ToCodec()) return {kErrMalformed, kErrInvalidCharacter, kErrOutOfRange, 0};
  const bool from_utf8 = converter.reader.form == CesForm::kUtf8;
  return {from_utf8 ? kErrMalformed : 0, kErrInvalidCharacter, 0, kErrNoMapping};
}

UcsHandlerSlot HandlerOfPolicy(uint32_t policy, bool uses_codec) {
  switch (policy) {
    case kPolicyKeep:
      // With a codec there is no own spelling to keep, so keeping comes down to dropping.
      return {uses_codec ? UcsDropHandler : UcsKeepHandler};
    case kPolicyDrop:
      return {UcsDropHandler};
    case kPolicyReplace:
      if (uses_codec) return {CesReplaceHandler, CesDefaultReplacementWriter};
      return {UcsReplaceHandler};
    default:
      return {};
  }
}

}  // namespace

UcsHandlerSlot ChooseHandler(const Converter& converter, const UcsContext& context,
                             CesErrorCode error) {
  const auto errors = HandledErrors(converter);
  const size_t nibble = std::find(errors.begin(), errors.end(), error) - errors.begin();
  if (nibble == errors.size()) return {};
  // A policy word that isn't 0 rules alone: a nibble with no known policy gives no handler, and
  // the tables aren't tried.
  if (context.policy != 0) {
    // With 4 bits to a policy, nibble 3 is shifted down by 12.
    const uint32_t policy = (context.policy >> nibble * kPolicyBits) % (1 << kPolicyBits);
    return HandlerOfPolicy(policy, converter.UsesCodec());
  }
  const UcsHandlerTables* tables =
      converter.UsesCodec() ? context.codec_handlers : context.unicode_handlers;
  if (tables == nullptr) return {};
  return (*tables)[static_cast<size_t>(converter.conversion)][nibble];
}

}  // namespace orv::charset
