/*
 * Converts characters between Unicode and Big5, in which ASCII takes one byte and the rest a lead
 * and a trail byte found through a grid table. Decode() and Encode() both put the codec's flags to
 * Hides() and PictureOf(), so that the euro sign and the control pictures are on or off in both
 * directions alike.
 */
#include "charset/codecs/big5.h"

#include <algorithm>

#include "charset/codecs/operations.h"
#include "charset/tables/tables.h"

namespace orv::charset {
namespace {

constexpr uint32_t kBig5Id = 0x5280;
constexpr uint32_t kCp950Edition = 0x20100;
constexpr uint32_t kDefaultFlags = kCp950Edition | kBig5Euro;

constexpr uint32_t kFirstLead = 0x81;
constexpr uint32_t kFirstMappedLead = 0xA1;
constexpr uint32_t kLastMappedLead = 0xF9;
constexpr uint32_t kFirstTrail = 0x40;
constexpr uint32_t kLastLowTrail = 0x7E;
constexpr uint32_t kFirstHighTrail = 0xA1;
constexpr uint32_t kLastByte = 0xFE;

// A3C0..A3DF picture the C0 controls, and A3E0 pictures DEL.
constexpr uint32_t kPictureLead = 0xA3;
constexpr uint32_t kFirstPictureTrail = 0xC0;
constexpr uint32_t kDeletePictureTrail = 0xE0;
constexpr char32_t kFirstPicture = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;

bool Hides(uint32_t flags, char32_t character) {
  return (flags & kBig5Euro) == 0 && character == kEuroSign;
}

char32_t LookUp(uint32_t flags, const uint8_t* source) {
  const char32_t character = DecodeInGrid(tables::kBig5, kFirstMappedLead, kFirstTrail, source);
  // A hidden euro sign becomes 0, which Decoded::FromTable() reports as no mapping.
  return Hides(flags, character) ? 0 : character;
}

// 0 when the flags or the byte give no control picture.
char32_t PictureOf(uint32_t flags, uint32_t trail) {
  if ((flags & kBig5ControlPictures) == 0) return 0;
  if (!Within(trail, kFirstPictureTrail, kDeletePictureTrail)) return 0;
  // Trail 0xC5 gives U+2405 and 0xDF gives U+241F, but 0xE0 skips U+2420 and gives U+2421.
  return trail == kDeletePictureTrail ? kDeletePicture
                                      : kFirstPicture + (trail - kFirstPictureTrail);
}

Decoded Decode(const CesCodec& codec, const uint8_t* source, size_t available) {
  const uint32_t lead = source[0];
  if (lead <= kMaxAscii) return {0, lead, 1};
  if (!Within(lead, kFirstLead, kLastByte)) return Decoded::Malformed(1);
  if (available < 2) return Decoded::Truncated(2);
  const uint32_t trail = source[1];
  const bool is_trail =
      Within(trail, kFirstTrail, kLastLowTrail) || Within(trail, kFirstHighTrail, kLastByte);
  // Leads 0x81..0xA0 and 0xFA..0xFE may start a pair but lie outside the mapped range, so they
  // must not get as far as the grid.
  if (!is_trail || !Within(lead, kFirstMappedLead, kLastMappedLead)) return BadTrail(source, 1);
  const char32_t picture = lead == kPictureLead ? PictureOf(codec.flags, trail) : 0;
  return Decoded::FromTable(picture != 0 ? picture : LookUp(codec.flags, source), 2);
}

Encoded Encode(const CesCodec& codec, char32_t character) {
  if (character <= kMaxAscii) return Encoded::Of(character);
  if (Hides(codec.flags, character)) return {kErrNoMapping};
  if (Within(character, kFirstPicture, kDeletePicture)) {
    const uint32_t trail =
        std::min(kFirstPictureTrail + (character - kFirstPicture), kDeletePictureTrail);
    // Asking back settles both the flag and the gap: U+2420 and U+2421 both come to trail 0xE0,
    // which pictures only U+2421, so U+2420 goes on to the grid.
    if (PictureOf(codec.flags, trail) == character) return Encoded::Of(kPictureLead, trail);
  }
  return EncodeInGrid(tables::kBig5, kFirstMappedLead, kFirstTrail, character);
}

}  // namespace

CesCodecDescriptor* CesSetupBig5Codec(CesCodecDescriptor* storage) {
  // The inner braces follow the member order of CesCodec. `profile` is not given and stays null,
  // since this codec has no shift state.
  return FillDescriptor(storage,
                        {{kBig5Id, kDefaultFlags, DecodeOperation<Decode>, EncodeOperation<Encode>,
                          RunOperation<LookUp, Decode, kDefaultFlags>}});
}

}  // namespace orv::charset
