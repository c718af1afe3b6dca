/*
 * Decides what is written for a character that failed to convert. A handler either reports output
 * of its own through `written` or settles how much of the character's own conversion is used. The
 * replacing handlers first put the chosen character or bytes into the target form.
 */
#include "charset/handler.h"

#include <cstring>

#include "charset/character.h"
#include "charset/unicode_forms.h"

namespace orv::charset {
namespace {

void Write(UcsHandlerCall& call, const Encoded& encoded) {
  call.written = encoded.size / UnitSize(call.target);
  // The size is reported even when it does not fit: U+FFFD in UTF-8 with a room of 2 sets
  // `written` to 3 and copies nothing.
  if (call.written != 0 && call.written <= call.room) {
    std::memcpy(call.output, encoded.bytes.data(), encoded.size);
  }
}

Encoded Spell(const UcsReplacement& replacement, CesForm target) {
  Encoded encoded;
  if (target == CesForm::kCodec) {
    for (const char byte : replacement.bytes) {
      if (byte == '\0') break;
      encoded.Append(static_cast<uint8_t>(byte));
    }
  } else if (replacement.character != 0) {
    encoded = EncodeUnicode(target, replacement.character);
    // A surrogate chosen as the replacement does not count as an error here.
    if (encoded.code == kErrInvalidCharacter) encoded.code = 0;
  }
  return encoded;
}

}  // namespace

CesErrorCode UcsKeepHandler(UcsHandlerCall& /*call*/, UcsHandlerState& /*state*/) { return 0; }

CesErrorCode UcsDropHandler(UcsHandlerCall& /*call*/, UcsHandlerState& state) {
  state.own_conversion_length = 0;
  return 0;
}

CesErrorCode UcsReplaceHandler(UcsHandlerCall& call, UcsHandlerState& state) {
  state.own_conversion_length = 0;
  if (state.replacement_character <= kMaxUnicode) {
    Write(call, Spell({state.replacement_character}, call.target));
  }
  return 0;
}

CesErrorCode CesReplaceHandler(UcsHandlerCall& call, UcsHandlerState& state) {
  if (state.replacement_writer == nullptr) return state.code;
  state.own_conversion_length = 0;
  UcsReplacement replacement;
  const CesErrorCode code = state.replacement_writer(call.character, state, replacement);
  if (code != 0) return code;
  const Encoded encoded = Spell(replacement, call.target);
  Write(call, encoded);
  // Here a replacement that fails to encode ends the conversion, whereas UcsReplaceHandler()
  // ignores that code and goes on.
  return encoded.code;
}

CesErrorCode CesDefaultReplacementWriter(char32_t /*character*/, const UcsHandlerState& state,
                                         UcsReplacement& replacement) {
  replacement = {state.replacement_character, state.replacement_bytes};
  return 0;
}

}  // namespace orv::charset
