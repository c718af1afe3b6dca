/*
 * Converts between GB18030 and Unicode, where a character takes one, two or four bytes. Two-byte
 * codes come from a grid. Four-byte codes are turned into a linear index, which is mapped through
 * a list of ranges or, beyond the Basic Multilingual Plane, by plain arithmetic. The descriptor's
 * flags decide which of these mappings apply and which edition is followed.
 */
#include "charset/codecs/gb18030.h"

#include <algorithm>

#include "charset/codecs/operations.h"
#include "charset/tables/tables.h"

namespace orv::charset {
namespace {

constexpr uint32_t kGbId = 0xE180;
constexpr uint32_t kDefaultFlags = kGbEdition2000 | kGbFourByteBmp | kGbPrivateUse | kGbUserDefined;

constexpr uint32_t kEuroByte = 0x80;
constexpr uint32_t kFirstLead = 0x81;
constexpr uint32_t kFirstTrail = 0x40;
constexpr uint32_t kTrailGap = 0x7F;
constexpr uint32_t kLastByte = 0xFE;

// A four-byte code is lead, digit, lead, digit; its index counts the codes before it.
constexpr uint32_t kLeads = tables::GbGrid::kRows;
constexpr uint32_t kDigits = 10;
// Index of 84 31 A4 39: (3 * 10 + 1) * 1260 + 35 * 10 + 9. The indexes after it have no character
// until kFirstSupplementaryIndex.
constexpr uint32_t kLastBmpIndex = 39419;
constexpr uint32_t kFirstSupplementaryIndex = 189000;

constexpr char32_t kFirstUserDefined = 0xE000;
constexpr char32_t kLastUserDefined = 0xE765;
constexpr char32_t kLastPrivateUse = 0xF8FF;
constexpr char32_t kNWithGrave = 0x01F9;
constexpr char32_t kMWithAcute = 0x1E3F;
constexpr char32_t kPrivateMWithAcute = 0xE7C7;

constexpr bool IsLead(uint32_t byte) { return Within(byte, kFirstLead, kLastByte); }
constexpr bool IsDigit(uint32_t byte) { return Within(byte, '0', '9'); }

// Translates, either way, between the edition of the tables and that of the flags.
char32_t InEdition(uint32_t flags, char32_t character) {
  // The flag bits below the editions are too small to affect this comparison. Swapping the two
  // characters is its own inverse, so one function serves decoding and encoding.
  if (flags < kGbEdition2005) return character;
  if (character == kMWithAcute) return kPrivateMWithAcute;
  return character == kPrivateMWithAcute ? kMWithAcute : character;
}

bool MapsInTwoBytes(uint32_t flags, char32_t character) {
  if (character == kEuroSign || character == kNWithGrave) return flags >= kGbEdition2000;
  if (!Within(character, kFirstUserDefined, kLastPrivateUse)) return true;
  return (flags & (character <= kLastUserDefined ? kGbUserDefined : kGbPrivateUse)) != 0;
}

// The last range that starts at or before `value`.
template <typename Key>
const tables::GbRange& RangeOf(Key tables::GbRange::*key, uint32_t value) {
  // The ranges must ascend in the chosen member, and the first must start at or below the value,
  // or std::prev would step before the beginning.
  return *std::prev(
      std::partition_point(tables::kGbRanges.begin(), tables::kGbRanges.end(),
                           [&](const tables::GbRange& range) { return range.*key <= value; }));
}

char32_t FourByteCharacter(uint32_t flags, uint32_t index) {
  if (index <= kLastBmpIndex) {
    if ((flags & kGbFourByteBmp) == 0) return 0;
    const tables::GbRange& range = RangeOf(&tables::GbRange::index, index);
    return InEdition(flags, range.character + (index - range.index));
  }
  if ((flags & kGbSupplementaryPlanes) == 0 || index < kFirstSupplementaryIndex) return 0;
  const char32_t character = kFirstSupplementary + (index - kFirstSupplementaryIndex);
  return character <= kMaxUnicode ? character : 0;
}

Decoded DecodeFourBytes(uint32_t flags, const uint8_t* source, size_t available) {
  if (available < 4) return Decoded::Truncated(4);
  // Byte 2 needs its own test for 0, since BadTrail looks only at byte 3. The 0 is left
  // unconsumed, so the length is 2.
  if (source[2] == 0) return Decoded::Malformed(2);
  if (!IsLead(source[2]) || !IsDigit(source[3])) return BadTrail(source, 3);
  const auto pair = [](const uint8_t* bytes) {
    return (bytes[0] - kFirstLead) * kDigits + (bytes[1] - '0');
  };
  const uint32_t index = pair(source) * kLeads * kDigits + pair(source + 2);
  return Decoded::FromTable(FourByteCharacter(flags, index), 4);
}

Encoded FourBytes(uint32_t index) {
  // Undoes the sum in DecodeFourBytes. Index 189000 gives high 150 and low 0, hence 90 30 81 30.
  const uint32_t high = index / (kLeads * kDigits);
  const uint32_t low = index % (kLeads * kDigits);
  return Encoded::Of(kFirstLead + high / kDigits, '0' + high % kDigits, kFirstLead + low / kDigits,
                     '0' + low % kDigits);
}

// RunOperation calls this without the trail check in Decode. A digit as trail wraps to a cell
// outside the grid and gives 0, which sends four-byte codes on to Decode.
char32_t LookUp(uint32_t flags, const uint8_t* source) {
  const char32_t character =
      InEdition(flags, DecodeInGrid(tables::kGb, kFirstLead, kFirstTrail, source));
  // The flags are tested on the translated character, so U+1E3F does not depend on kGbPrivateUse
  // even where the grid lists U+E7C7.
  return MapsInTwoBytes(flags, character) ? character : 0;
}

Decoded Decode(const CesCodec& codec, const uint8_t* source, size_t available) {
  const uint32_t lead = source[0];
  if (lead <= kMaxAscii) return {0, lead, 1};
  if (lead == kEuroByte && (codec.flags & kGbSingleByteEuro) != 0) return {0, kEuroSign, 1};
  if (!IsLead(lead)) return Decoded::Malformed(1);
  if (available < 2) return Decoded::Truncated(2);
  const uint32_t trail = source[1];
  // A digit lies below kFirstTrail, so the second byte alone tells a four-byte code from a
  // two-byte one.
  if (!Within(trail, kFirstTrail, kLastByte) || trail == kTrailGap) {
    return IsDigit(trail) ? DecodeFourBytes(codec.flags, source, available) : BadTrail(source, 1);
  }
  return Decoded::FromTable(LookUp(codec.flags, source), 2);
}

Encoded Encode(const CesCodec& codec, char32_t character) {
  if (character <= kMaxAscii) return Encoded::Of(character);
  if (character == kEuroSign && (codec.flags & kGbSingleByteEuro) != 0) {
    return Encoded::Of(kEuroByte);
  }
  if (character > kMaxBmp) {
    if ((codec.flags & kGbSupplementaryPlanes) == 0 || character > kMaxUnicode) {
      return {kErrNoMapping};
    }
    return FourBytes(kFirstSupplementaryIndex + (character - kFirstSupplementary));
  }
  const char32_t listed = InEdition(codec.flags, character);
  const Encoded two_bytes = EncodeInGrid(tables::kGb, kFirstLead, kFirstTrail, listed);
  if (two_bytes.code == 0) {
    // A character in the grid that the flags exclude is an error, and is not given a four-byte
    // code instead.
    return MapsInTwoBytes(codec.flags, character) ? two_bytes : Encoded{kErrNoMapping};
  }
  if ((codec.flags & kGbFourByteBmp) == 0) return {kErrNoMapping};
  const tables::GbRange& range = RangeOf(&tables::GbRange::character, listed);
  return FourBytes(range.index + (listed - range.character));
}

}  // namespace

CesCodecDescriptor* CesSetupGbCodec(CesCodecDescriptor* storage) {
  return FillDescriptor(storage,
                        {{kGbId, kDefaultFlags, DecodeOperation<Decode>, EncodeOperation<Encode>,
                          RunOperation<LookUp, Decode, kDefaultFlags>}});
}

}  // namespace orv::charset
