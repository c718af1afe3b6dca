/*
 * Converts between Shift_JIS and Unicode by way of positions in the plane of codecs/jis.h. Each
 * lead byte covers two rows, so a position is the lead's index times 188 plus the trail's index.
 * LookUp does this for a pair of bytes, both for Decode and for the fast run. Encode reverses it
 * with the position from EncodeJis.
 */
#include "charset/codecs/shift_jis.h"

#include "charset/codecs/jis.h"
#include "charset/codecs/operations.h"

namespace orv::charset {
namespace {

constexpr uint32_t kShiftJisId = 0x4000;

// Lead bytes are 81..9F and E0..FC. Each has two rows, over the trail bytes 40..7E and 80..FC.
constexpr uint32_t kFirstLead = 0x81;
constexpr uint32_t kLastLowLead = 0x9F;
constexpr uint32_t kLeadGap = 0x40;
constexpr uint32_t kFirstTrail = 0x40;
constexpr uint32_t kTrailGap = 0x7F;
constexpr uint32_t kLastByte = 0xFC;
constexpr uint32_t kCodesPerLead = 2 * kJisCells;

// Flipping one bit makes the two ranges of lead bytes into one.
constexpr uint32_t LeadIndex(uint32_t byte) { return (byte ^ 0x20) - (kFirstLead ^ 0x20); }
// One comparison is enough: 81..9F give 0..30, E0..FC give 31..59, and other bytes give more than
// 59 or wrap to a huge value.
constexpr bool IsLead(uint32_t byte) { return LeadIndex(byte) <= LeadIndex(kLastByte); }
constexpr bool IsTrail(uint32_t byte) {
  return Within(byte, kFirstTrail, kLastByte) && byte != kTrailGap;
}

char32_t LookUp(uint32_t flags, const uint8_t* source) {
  const uint32_t trail = source[1];
  if (!IsLead(source[0]) || !IsTrail(trail)) return 0;
  const uint32_t cell = trail - kFirstTrail - (trail > kTrailGap ? 1 : 0);
  // 88 9F has lead index 7 and cell 94, so its position is 7 * 188 + 94 = 1410, the start of row
  // 16.
  return DecodeJis(flags, LeadIndex(source[0]) * kCodesPerLead + cell);
}

Decoded Decode(const CesCodec& codec, const uint8_t* source, size_t available) {
  const uint32_t lead = source[0];
  if (lead <= kMaxAscii) return {0, lead, 1};
  if (Within(lead, kFirstKatakanaByte, kLastKatakanaByte)) return {0, lead + kKatakanaOffset, 1};
  if (!IsLead(lead)) return Decoded::Malformed(1);
  if (available < 2) return Decoded::Truncated(2);
  if (!IsTrail(source[1])) return BadTrail(source, 1);
  return Decoded::FromTable(LookUp(codec.flags, source), 2);
}

Encoded Encode(const CesCodec& codec, char32_t character) {
  const JisCode jis = EncodeJis(codec.flags, character);
  if (jis.code != 0) return {jis.code};
  if (!jis.double_byte) return Encoded::Of(jis.value);
  const uint32_t lead = kFirstLead + jis.value / kCodesPerLead;
  const uint32_t trail = kFirstTrail + jis.value % kCodesPerLead;
  // Steps over the gaps: a computed lead A0 becomes E0, and a trail 7F becomes 80.
  return Encoded::Of(lead > kLastLowLead ? lead + kLeadGap : lead,
                     trail >= kTrailGap ? trail + 1 : trail);
}

}  // namespace

CesCodecDescriptor* CesSetupSJisCodec(CesCodecDescriptor* storage) {
  return FillDescriptor(
      storage, {{kShiftJisId, kJisDefaultFlags, DecodeOperation<Decode>, EncodeOperation<Encode>,
                 RunOperation<LookUp, Decode, kJisDefaultFlags>}});
}

}  // namespace orv::charset
