// The settings and the running state of a conversion. The library itself keeps no state.
#pragma once

#include <array>
#include <cstdint>

#include "charset/error.h"
#include "charset/handler.h"

namespace orv::charset {

struct CesCodec;
struct CesMethodRecord;
struct Iso2022Profile;

inline constexpr uint32_t kNoLimit = 0xFFFFFFFF;

// Stream flags. To convert a text in pieces, set kMoreFollows before the first piece and take that
// bit alone away before the last: each converter, on entry, copies it into kContinuation.
inline constexpr uint8_t kContinuation = 0x01;  // Byte order and shift state carry on.
inline constexpr uint8_t kMoreFollows = 0x02;   // A stateful encoder leaves its output open.

// Byte orders, as UcsContextSetMode() takes them. A mode byte holds one of the first two in each
// nibble: the high one for input, the low one for output.
inline constexpr uint32_t kOrderBigEndian = 0;
inline constexpr uint32_t kOrderLittleEndian = 1;
inline constexpr uint32_t kOrderHost = 2;
inline constexpr uint32_t kOrderUnchanged = 3;

constexpr uint8_t ModeByte(uint32_t input_order, uint32_t output_order) {
  return static_cast<uint8_t>(input_order << 4 | output_order);
}
constexpr uint32_t InputOrder(uint8_t mode) { return mode >> 4; }
constexpr uint32_t OutputOrder(uint8_t mode) { return mode & 0x0F; }

// What becomes of U+FEFF. In a continuation the last two act as kConvert.
enum class BomMode : uint8_t {
  kDropAll = 0,
  kConvert = 1,
  kDropFirst = 2,
  kEnsureFirst = 3,  // Output that is not empty begins with one.
};

// The shift state of ISO 2022. A set is named by its id; 0 is none.
struct Iso2022State {
  static constexpr uint8_t kNoSet = 0xFF;

  uint32_t flags = 0;
  uint32_t c0 = 0;
  uint32_t c1 = 0;
  std::array<uint32_t, 4> g = {};
  uint8_t left = 0;   // Which of `g` is shifted into the left half.
  uint8_t right = 0;  // The same for the right half, or kNoSet.
  std::array<uint8_t, 2> reserved = {};

  friend bool operator==(const Iso2022State&, const Iso2022State&) = default;
};

// The caller owns it, and starts it with UcsContextInit() or a binder; settings come afterwards. It
// holds no resources and serves one thread at a time. A length form moves the stream on just as a
// converting form does: to measure a piece before converting it, measure on a copy.
struct UcsContext {
  UcsErrorRecord* error_record = nullptr;  // Optional. Every converter fills it.
  uint32_t source_character_limit = 0;
  uint32_t output_character_limit = 0;
  uint8_t stream_flags = 0;
  uint8_t iso2022jp_option = 0;  // Escape sequences are dropped where they would be copied.
  uint16_t policy = 0;           // Four of UcsPolicy; 0 leaves it to the handler tables.
  uint8_t utf16_mode = 0;
  uint8_t utf32_mode = 0;
  uint8_t bom_switching = 0;  // A byte-swapped U+FEFF changes the byte order of the input.
  BomMode bom_mode = {};
  UcsHandlerState handler_state;
  const CesCodec* codec = nullptr;
  const UcsHandlerTables* codec_handlers = nullptr;
  const CesMethodRecord* methods = nullptr;
  const UcsHandlerTables* unicode_handlers = nullptr;
  Iso2022State codec_state;
  const Iso2022Profile* codec_profile = nullptr;
};

// Each of these answers kErrBadArgument, changing nothing, to a null context or an unknown value.

// No limits, flags, policies, codec or error record; little-endian with switching;
// BomMode::kConvert; U+FFFD as the replacement character.
CesErrorCode UcsContextInit(UcsContext* context);
// Sets the byte orders of UTF-16.
CesErrorCode UcsContextSetMode(UcsContext* context, uint32_t input_order, uint32_t output_order);
// Sets `bom_switching` to 0 or 1.
CesErrorCode UcsContextSetOption(UcsContext* context, uint32_t value);
// Sets `iso2022jp_option` to 0 or 1.
CesErrorCode UcsContextSetBool(UcsContext* context, uint32_t value);
CesErrorCode UcsContextSetFlag1(UcsContext* context);    // Sets kContinuation.
CesErrorCode UcsContextSetFlag2(UcsContext* context);    // Sets kMoreFollows.
CesErrorCode UcsContextClearFlags(UcsContext* context);  // Clears both.

// Takes away the limits, the stream flags, the ISO-2022-JP option, the policies and the error
// record.
void UcsContextReset(UcsContext* context);

// Records a call that failed before it read anything, if there is a record. Returns `code`.
CesErrorCode UcsSetError(UcsContext* context, uint8_t source_kind, uint8_t destination_kind,
                         CesErrorCode code);

}  // namespace orv::charset
