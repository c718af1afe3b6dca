/*
 * Converts between EUC-KR and Unicode one character at a time, with one grid of characters serving
 * both directions. Decode also drives DecodeText, which handles whole stretches of text.
 * CesSetupMbcsCodec wraps these functions in the shared operations and writes them into the
 * caller's descriptor.
 */
#include "charset/codecs/euc_kr.h"

#include "charset/codecs/operations.h"
#include "charset/tables/tables.h"

namespace orv::charset {
namespace {

constexpr uint32_t kEucKrId = 0x2480;
constexpr uint32_t kFirstByte = 0xA1;
constexpr uint32_t kLastByte = 0xFE;
constexpr uint32_t kSingleShift2 = 0x8E;
constexpr uint32_t kSingleShift3 = 0x8F;

// US-ASCII and the C1 controls are single bytes, except for those that would shift to another set.
constexpr bool IsSingleByte(uint32_t value) {
  return value <= kMaxC1Control && value != kShiftOut && value != kSingleShift2 &&
         value != kSingleShift3;
}

Decoded Decode(const CesCodec& /*codec*/, const uint8_t* source, size_t available) {
  const uint32_t lead = source[0];
  if (!Within(lead, kFirstByte, kLastByte)) {
    return IsSingleByte(lead) ? Decoded{0, lead, 1} : Decoded::Malformed(1);
  }
  if (available < 2) return Decoded::Truncated(2);
  // A byte 0 in second place is not consumed with the lead, so A1 00 is malformed with length 1,
  // but A1 20 with length 2.
  if (!Within(source[1], kFirstByte, kLastByte)) return BadTrail(source, 1);
  return Decoded::FromTable(DecodeInGrid(tables::kKs, kFirstByte, kFirstByte, source), 2);
}

Encoded Encode(const CesCodec& codec, char32_t character) {
  // The flags are compared as one number, and first, so that these editions refuse even US-ASCII.
  if (codec.flags >= kKsExtendedEdition) return {kErrNoCodec};
  if (IsSingleByte(character)) return Encoded::Of(character);
  return EncodeInGrid(tables::kKs, kFirstByte, kFirstByte, character);
}

// SO is illegal, so the bytes of US-ASCII cannot be taken unseen.
Run DecodeText(const CesCodec& codec, const uint8_t* source, uint32_t length, uint8_t* output) {
  return DecodeRun(source, length, output, [&codec](auto& run) {
    return run.PutIfDecoded(Decode(codec, run.next(), run.remaining()));
  });
}

}  // namespace

CesCodecDescriptor* CesSetupMbcsCodec(CesCodecDescriptor* storage) {
  return FillDescriptor(storage, {{kEucKrId, kKsEdition, DecodeOperation<Decode>,
                                   EncodeOperation<Encode>, DecodeText}});
}

}  // namespace orv::charset
