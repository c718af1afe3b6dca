// What becomes of a character that cannot be converted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "charset/error.h"
#include "charset/form.h"

namespace orv::charset {

// A context's policy word holds four of these, one for each error that can be handled. From the
// lowest nibble up they serve:
//
//   between Unicode forms   kErrMalformed              kErrInvalidCharacter  kErrOutOfRange  -
//   to a codec              kErrMalformed (from UTF-8) kErrInvalidCharacter  -       kErrNoMapping
//   from a codec            kErrMalformed              kErrNoMapping         kErrOutOfRange  -
enum UcsPolicy : uint16_t {
  kPolicyStop = 0,
  kPolicyKeep = 1,  // Writes the character's own conversion. Without one, or with a codec, drops.
  kPolicyDrop = 2,
  kPolicyReplace = 3,
};
inline constexpr size_t kPolicyCount = 4;
inline constexpr size_t kPolicyBits = 4;

// What a handler is told that a malformed sequence stands for.
inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// The bytes of one character of a legacy set, ended by a 0 byte or by the array.
using CodecBytes = std::array<char, 4>;

// One character to write in place of another; which member counts depends on the target. Zero
// writes nothing.
struct UcsReplacement {
  char32_t character = 0;
  CodecBytes bytes = {};
};

struct UcsHandlerState;

// Chooses what replaces `character`. A result other than 0 ends the conversion.
using UcsReplacementWriter = CesErrorCode (*)(char32_t character, const UcsHandlerState& state,
                                              UcsReplacement& replacement);

struct UcsHandlerState {
  CesErrorCode code = 0;          // The error being handled.
  uint32_t byte_order_state = 0;  // Bit 0: UTF-16 or UTF-32 input is being read little-endian.
  // The character as the target form holds it, in output units. Valid while the handler runs.
  const void* own_conversion = nullptr;
  uint32_t own_conversion_length = 0;
  uint32_t output_count = 0;  // How many characters the handler's output counts as.
  char32_t replacement_character = 0;
  uint32_t replacement_value = 0;  // `replacement_bytes` as a big-endian number.
  CodecBytes replacement_bytes = {};
  UcsReplacementWriter replacement_writer = nullptr;
};

// One failed character. Lengths are in the units of their own side.
struct UcsHandlerCall {
  const void* source;
  uint32_t source_remaining;  // 0 when the source is 0-terminated.
  uint32_t source_length;     // The handler may change it, within what remains of the text.
  char32_t character;
  CesForm target;  // UTF-16 and UTF-32 are named with their byte order.
  void* output;    // May be null when there is no room.
  uint32_t room;
  // For the handler to set. Output that exceeds the room is reported here, but not written.
  uint32_t written;
};

// Returns 0 to go on, or the code that ends the conversion. When it reports no output, the first
// `state.own_conversion_length` units of the character's own conversion are written.
using UcsHandler = CesErrorCode (*)(UcsHandlerCall& call, UcsHandlerState& state);

// The handlers behind the policies. They may stand in a caller's tables too.
CesErrorCode UcsKeepHandler(UcsHandlerCall& call, UcsHandlerState& state);
CesErrorCode UcsDropHandler(UcsHandlerCall& call, UcsHandlerState& state);
// Between Unicode forms. Drops the character when the target cannot hold the replacement.
CesErrorCode UcsReplaceHandler(UcsHandlerCall& call, UcsHandlerState& state);
// With a codec. Writes what the replacement writer chooses; without one the error stands.
CesErrorCode CesReplaceHandler(UcsHandlerCall& call, UcsHandlerState& state);
// Chooses the replacement character and the replacement bytes of `state`.
CesErrorCode CesDefaultReplacementWriter(char32_t character, const UcsHandlerState& state,
                                         UcsReplacement& replacement);

struct UcsHandlerSlot {
  UcsHandler handler = nullptr;
  UcsReplacementWriter writer = nullptr;
};

// A caller's own handlers: for each Conversion, one slot for each nibble of the policy word.
using UcsHandlerTables = std::array<std::array<UcsHandlerSlot, kPolicyCount>, kConversionCount>;

}  // namespace orv::charset
