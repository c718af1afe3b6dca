/*
 * Describes ISO-2022-JP as data and binds it to a context. The profile lists the escape sequences
 * to accept and the sets for output, and binding stores it in the context beside the shift state.
 * The two functions in the descriptor keep no state, so they handle only US-ASCII.
 */
#include "charset/codecs/iso2022jp.h"

#include "charset/codecs/byte_codec.h"
#include "charset/codecs/iso2022_profile.h"
#include "charset/codecs/jis.h"
#include "charset/codecs/operations.h"

namespace orv::charset {
namespace {

constexpr uint32_t kIso2022JpId = 0x2000;
constexpr uint32_t kRomanId = 0x044A0000;
constexpr uint32_t kJisC6226Id = 0x08400000;
// Both double-byte ids lead to the same plane, since their designations carry no single-byte
// codec.
constexpr uint32_t kJisX0208Id = 0x08420000;

// The most frequent first.
constexpr Iso2022Designation kDesignations[] = {
    {"\x1B(B", kAsciiId, 0, &kAsciiCodec},       {"\x1B$B", kJisX0208Id, 0, nullptr},
    {"\x1B(I", kKatakanaId, 0, &kKatakanaCodec}, {"\x1B(J", kRomanId, 0, &kAsciiCodec},
    {"\x1B$@", kJisC6226Id, 0, nullptr},
};

constexpr Iso2022State kNothingDesignated = {.right = Iso2022State::kNoSet,
                                             .reserved = {0, Iso2022State::kNoSet}};

// The encoder's sets are picked from kDesignations by index, so reordering that array must change
// these indexes too.
constexpr Iso2022Profile kProfile = {
    .initial = {.c0 = kAsciiId,
                .g = {kAsciiId},
                .right = kNothingDesignated.right,
                .reserved = kNothingDesignated.reserved},
    .options = 0,
    .designations = kDesignations,
    .ascii = kDesignations[0],
    .katakana = kDesignations[2],
    .kanji = kDesignations[1],
};

Decoded DecodeInitialSet(const CesCodec& /*codec*/, const uint8_t* source, size_t /*available*/) {
  return DecodeByte(kAsciiCodec.table, source[0]);
}

Encoded EncodeInitialSet(const CesCodec& /*codec*/, char32_t character) {
  return character <= kMaxAscii ? Encoded::Of(character) : Encoded{kErrNoMapping};
}

}  // namespace

CesCodecDescriptor* CesSetupIso2022JpCodec(CesCodecDescriptor* storage) {
  return FillDescriptor(storage,
                        {{kIso2022JpId, kJisDefaultFlags, DecodeOperation<DecodeInitialSet>,
                          EncodeOperation<EncodeInitialSet>},
                         &kProfile});
}

CesErrorCode CesBindIso2022JpCodec(UcsContext* context, const CesCodecDescriptor* descriptor) {
  if (context == nullptr) return kErrBadArgument;
  *context = {};
  // The context is cleared by now, so a failed bind leaves no earlier codec in it.
  if (descriptor == nullptr) return kErrBadArgument;
  const Iso2022Profile* profile = descriptor->profile;
  if (profile == nullptr) return kErrNoCodec;
  // Clears the whole context, iso2022jp_option included, so the codec fields can only be set
  // afterwards.
  UcsContextInit(context);
  context->codec = descriptor;
  context->codec_state = kNothingDesignated;
  context->codec_profile = profile;
  context->iso2022jp_option = (profile->options & Iso2022Profile::kDropsEscapes) != 0;
  return 0;
}

}  // namespace orv::charset
