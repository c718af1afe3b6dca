/*
 * Compares the single-byte and multibyte sets with iconv, code by code and character by character,
 * and lists the places where they are meant to differ. Codes pass through the tests as numbers,
 * which Spell and CodeOf turn into bytes and back. ExpectDecodesAsIconv and ExpectEncodesAsIconv
 * do the sweeps and report each mismatch without stopping. The remaining tests cover tables left
 * out, the codes and lengths of faults, and the flags of the descriptors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "conversion.h"
#include "support/iconv_reference.h"

namespace orv::charset {
namespace {

using enum Conversion;

// Codes are their bytes as a big-endian number. 0 stands for no code and for no character.
std::string Spell(uint32_t code) {
  std::string bytes;
  // The low byte is taken first and put in front, so 0x81AC becomes 81 AC, and 0 gives an empty
  // string.
  for (; code != 0; code >>= 8) bytes.insert(bytes.begin(), static_cast<char>(code));
  return bytes;
}

uint32_t CodeOf(std::string_view bytes) {
  uint32_t code = 0;
  // The cast keeps bytes from 0x80 up from being extended with their sign, which would set all the
  // higher bits. An empty view gives 0, the number for no code.
  for (const char byte : bytes) code = code << 8 | static_cast<uint8_t>(byte);
  return code;
}

// Where a mapping differs from iconv's.
struct Departures {
  std::map<uint32_t, uint32_t> values = {};
  std::vector<std::pair<uint32_t, uint32_t>> unmapped = {};

  // Gives the value expected of us for a key, which is a code when decoding and a character when
  // encoding. A single value wins over the ranges, the ranges include both ends, and any other key
  // keeps iconv's answer.
  uint32_t Apply(uint32_t key, uint32_t reference) const {
    if (const auto found = values.find(key); found != values.end()) return found->second;
    for (const auto& [first, last] : unmapped) {
      if (key >= first && key <= last) return 0;
    }
    return reference;
  }
};

std::vector<uint32_t> Codes(uint32_t first, uint32_t last) {
  std::vector<uint32_t> codes;
  for (uint32_t code = first; code <= last; ++code) {
    // Codes that end in a zero byte are left out, because that byte would end the text. This
    // leaves out 0 itself as well.
    if ((code & 0xFF) != 0) codes.push_back(code);
  }
  return codes;
}

void ExpectDecodesAsIconv(Context& context, const char* name, const std::vector<uint32_t>& codes,
                          const Departures& departures = {}) {
  // Big-endian output lets CodeOf read the character's value straight from the bytes.
  test::IconvReference reference(name, "UCS-2BE");
  for (const uint32_t code : codes) {
    const std::string bytes = Spell(code);
    char32_t single = 0;
    uint32_t consumed = 0;
    // The returned code is not needed: a failure leaves single at 0, which stands for no
    // character.
    CesDecodeChar(&context, bytes.data(), bytes.size(), &consumed, &single);
    // In Shift_JIS 0xB041, for example, is the one-byte kana B0 followed by an A.
    if (consumed < bytes.size() && single != 0) continue;  // Two characters, not one code.

    // With text after it, the code takes the way of a run.
    char16_t ours[8];
    // The source length of 0 makes the converter stop at the terminator of c_str. Eight units hold
    // the character, the two spaces and the zero with room to spare.
    const bool decoded =
        orvCesMbcsStrToUcs2Str(&context, (bytes + "  ").c_str(), 0, nullptr, ours, 8, nullptr) == 0;
    const std::string theirs = reference(bytes).value_or("");
    // An answer of iconv counts only if it is a single UCS-2 unit; a failure or a longer text
    // becomes 0.
    const uint32_t expected = departures.Apply(code, theirs.size() == 2 ? CodeOf(theirs) : 0);
    // Both ways of decoding must agree with the expected character, the single call and the run.
    if ((decoded ? ours[0] : 0U) != expected || single != expected) {
      ADD_FAILURE() << std::hex << name << " decodes " << code << " as " << uint32_t{single}
                    << ", not " << expected;
    }
  }
}

// `adjust` gives our code in place of a code of iconv's.
void ExpectEncodesAsIconv(Context& context, const char* name, const Departures& departures = {},
                          const std::function<uint32_t(uint32_t)>& adjust = std::identity()) {
  // The little-endian form fits the host order that Bytes gives, so the units need no swapping.
  test::IconvReference reference("UCS-2LE", name);
  for (uint32_t character = 1; character <= 0xFFFF; ++character) {
    const char16_t unit = character;
    const uint32_t theirs = adjust(CodeOf(reference(Bytes({&unit, 1})).value_or("")));
    char ours[4];
    uint32_t length = 0;
    // The return code is ignored here too: a character without a code leaves length at 0, and
    // CodeOf then gives 0, just as for a failure of iconv.
    CesEncodeChar(&context, character, ours, sizeof(ours), &length);
    if (CodeOf({ours, length}) != departures.Apply(character, theirs)) {
      ADD_FAILURE() << std::hex << name << " encodes " << character << " as "
                    << CodeOf({ours, length}) << ", not " << theirs;
    }
  }
}

TEST(LegacySets, SingleByteSetsMapAsIconvDoes) {
  const std::pair<const CesSbcsCodec*, const char*> kSets[] = {
      {CesGetAsciiCodec(), "US-ASCII"},         {CesGetIso8859_1Codec(), "ISO-8859-1"},
      {CesGetIso8859_2Codec(), "ISO-8859-2"},   {CesGetIso8859_3Codec(), "ISO-8859-3"},
      {CesGetIso8859_4Codec(), "ISO-8859-4"},   {CesGetIso8859_5Codec(), "ISO-8859-5"},
      {CesGetIso8859_6Codec(), "ISO-8859-6"},   {CesGetIso8859_7Codec(), "ISO-8859-7"},
      {CesGetIso8859_8Codec(), "ISO-8859-8"},   {CesGetIso8859_9Codec(), "ISO-8859-9"},
      {CesGetIso8859_10Codec(), "ISO-8859-10"}, {CesGetCp1251Codec(), "CP1251"},
      {CesGetCp1252Codec(), "CP1252"},
  };
  // No departures are passed, so every byte and every BMP character must match iconv exactly.
  for (const auto& [codec, name] : kSets) {
    Context context(codec);
    ExpectDecodesAsIconv(context, name, Codes(0x01, 0xFF));
    ExpectEncodesAsIconv(context, name);
  }
}

// A record without a table, such as that of ISO-8859-1, stands each byte for the character of its
// value.
TEST(LegacySets, WithoutATableEachByteIsTheCharacterOfItsValue) {
  EXPECT_EQ(CesGetIso8859_1Codec()->table, nullptr);
  // A copy of another set's record shows that the missing table alone decides the mapping, not
  // which record it is. The copy must outlive the contexts bound to it.
  CesSbcsCodec tableless = *CesGetCp1252Codec();
  tableless.table = nullptr;
  const CesSbcsCodec* const kRecords[] = {CesGetIso8859_1Codec(), &tableless};

  std::string bytes;
  // The zero byte is left out because it would end the text.
  for (int byte = 1; byte <= 0xFF; ++byte) bytes += static_cast<char>(byte);
  const std::string characters = test::IconvReference("ISO-8859-1", "UCS-2LE")(bytes).value();
  const std::string utf8 = test::IconvReference("ISO-8859-1", "UTF-8")(bytes).value();
  const auto* units = reinterpret_cast<const char16_t*>(characters.data());
  for (const CesSbcsCodec* codec : kRecords) {
    Context context(codec);
    ExpectDecodesAsIconv(context, "ISO-8859-1", Codes(0x01, 0xFF));
    ExpectEncodesAsIconv(context, "ISO-8859-1");

    uint32_t consumed = 0;
    uint32_t length = 0;
    EXPECT_EQ(orvCesSbcsStrGetUcs2Len(&context, bytes.data(), 255, &consumed, &length), 0);
    // These length functions give the text alone: 255 bytes are 255 units, with no terminator
    // counted.
    EXPECT_EQ(std::tuple(consumed, length), std::tuple(255U, 255U));
    EXPECT_EQ(Convert(kCodecToUcs2, &context, bytes), (Result{0, 255, characters}));
    EXPECT_EQ(Convert(kCodecToUtf8, &context, bytes), (Result{0, 255, utf8}));
    EXPECT_EQ(orvCesUcs2StrGetSbcsLen(&context, units, 255, &consumed, &length), 0);
    EXPECT_EQ(std::tuple(consumed, length), std::tuple(255U, 255U));
    EXPECT_EQ(Convert(kUcs2ToCodec, &context, characters), (Result{0, 255, bytes}));

    // Above U+00FF there is nothing to write, which the policies drop or replace.
    const std::string beyond = Bytes(u"\xE9\u0100z");
    EXPECT_EQ(orvCesUcs2StrGetSbcsLen(&context, u"\xE9\u0100z", 0, &consumed, &length),
              kErrNoMapping);
    // The character that fits is written and counted before the error at U+0100.
    EXPECT_EQ(Convert(kUcs2ToCodec, &context, beyond), (Result{kErrNoMapping, 1, "\xE9"}));
    ASSERT_EQ(CesSetReplacement(&context, U'?'), 0);
    // The highest nibble serves missing mappings. A value of 1 has nothing it could copy for
    // U+0100, so it drops the character just as 2 does, and 3 writes the question mark set above.
    for (const auto& [policy, output] :
         {std::pair{0x1000, "\xE9z"}, {0x2000, "\xE9z"}, {0x3000, "\xE9?z"}}) {
      context.policy = policy;
      EXPECT_EQ(Convert(kUcs2ToCodec, &context, beyond), (Result{0, 3, output})) << policy;
    }
    EXPECT_EQ(CesSetReplacement(&context, 0x100), kErrNoMapping);
    // The policy is still 0x3000 from the loop. The refused replacement has also put an end to the
    // question mark, so nothing is written for U+0100.
    EXPECT_EQ(Convert(kUcs2ToCodec, &context, beyond), (Result{0, 3, "\xE9z"}));
  }
}

std::vector<uint32_t> OneAndTwoByteCodes() {
  // This takes in each lead byte from 0x80 up with each trail byte but zero, valid or not, so that
  // refusals are compared as well as mappings.
  std::vector<uint32_t> codes = Codes(0x8000, 0xFFFF);
  for (const uint32_t code : Codes(0x01, 0xFF)) codes.push_back(code);
  return codes;
}

TEST(LegacySets, ShiftJisMapsAsIconvDoes) {
  Context context(CesSetupSJisCodec);
  // Code page 932 gives the range F040 to F9FC to private characters, which our decoder refuses by
  // default.
  ExpectDecodesAsIconv(context, "CP932", OneAndTwoByteCodes(), {.unmapped = {{0xF040, 0xF9FC}}});

  // Where rows 89 to 92 repeat a character of rows 115 to 119, iconv takes the higher code.
  test::IconvReference decode("CP932", "UCS-2BE");
  std::map<std::optional<std::string>, uint32_t> lower_codes;
  // The key is the character, so a higher code can be traded for the lower one with the same
  // meaning. Codes that decode to nothing share one entry under the empty optional.
  for (const uint32_t code : Codes(0xED40, 0xEEFC)) lower_codes[decode(Spell(code))] = code;
  // The yen sign and the overline are written with the codes of their full-width forms, and the
  // private characters have no code. The lookup in the adjustment throws if a higher code has no
  // lower twin, so a gap cannot pass unnoticed.
  ExpectEncodesAsIconv(
      context, "CP932",
      {.values = {{0xA5, 0x818F}, {0x203E, 0x8150}}, .unmapped = {{0xE000, 0xE757}}},
      [&](uint32_t code) { return code >= 0xFA40 ? lower_codes.at(decode(Spell(code))) : code; });
}

TEST(LegacySets, EucKrMapsAsIconvDoes) {
  Context context(CesSetupMbcsCodec);
  // The same numbers serve both directions, because these single bytes and their control
  // characters have equal values.
  Departures departures = {.unmapped = {{0x0E, 0x0E}, {0x8E, 0x8F}}};
  ExpectDecodesAsIconv(context, "EUC-KR", OneAndTwoByteCodes(), departures);
  // This is added only after decoding has been checked, since the key is meant as a character and
  // not as a code. The value 0 says that we write no code.
  departures.values[0x20A9] = 0;  // iconv writes the full-width won sign for it.
  ExpectEncodesAsIconv(context, "EUC-KR", departures);
}

// Spells the linear index of a four-byte code, in which the second and fourth bytes have 10 values
// each and the third 126, so one lead byte covers 12600. For 19057 the parts are 1, 5, 15 and 7,
// which gives 0x82359037.
uint32_t FourByteCode(uint32_t index) {
  return 0x81308130 + (index / 12600 << 24) + (index / 1260 % 10 << 16) + (index / 10 % 126 << 8) +
         index % 10;
}

TEST(LegacySets, Gb18030MapsAsIconvDoes) {
  Context context(CesSetupGbCodec);
  std::vector<uint32_t> codes = OneAndTwoByteCodes();
  // Four lead bytes, 0x81 to 0x84, cover the four-byte codes of the BMP.
  for (uint32_t index = 0; index < 4 * 12600; ++index) codes.push_back(FourByteCode(index));
  // The edition of 2000, in the codes that the later ones of iconv have changed.
  Departures decoding = {{
      {0xA6D9, 0xE78D},     {0xA6DA, 0xE78E}, {0xA6DB, 0xE78F}, {0xA6DC, 0xE790}, {0xA6DD, 0xE791},
      {0xA6DE, 0xE792},     {0xA6DF, 0xE793}, {0xA6EC, 0xE794}, {0xA6ED, 0xE795}, {0xA6F3, 0xE796},
      {0xA8BC, 0xE7C7},     {0xFE51, 0xE816}, {0xFE52, 0xE817}, {0xFE53, 0xE818}, {0xFE59, 0xE81E},
      {0xFE61, 0xE826},     {0xFE66, 0xE82B}, {0xFE67, 0xE82C}, {0xFE6C, 0xE831}, {0xFE6D, 0xE832},
      {0xFE76, 0xE83B},     {0xFE7E, 0xE843}, {0xFE90, 0xE854}, {0xFE91, 0xE855}, {0xFEA0, 0xE864},
      {0x8135F437, 0x1E3F},
  }};
  // These two runs are consecutive in both code and character, so a first index and an offset
  // describe them.
  for (uint32_t i = 0; i < 8; ++i) decoding.values[FourByteCode(19057 + i)] = 0x9FB4 + i;
  for (uint32_t i = 0; i < 10; ++i) decoding.values[FourByteCode(39076 + i)] = 0xFE10 + i;
  Departures encoding;
  // No character occurs twice in the list, so turning the pairs round gives the departures for
  // encoding.
  for (const auto& [code, character] : decoding.values) encoding.values[character] = code;

  ExpectDecodesAsIconv(context, "GB18030", codes, decoding);
  ExpectEncodesAsIconv(context, "GB18030", encoding);
}

TEST(LegacySets, Big5MapsAsIconvDoes) {
  Context context(CesSetupBig5Codec);
  // Here the range C6A1 to C8FE can be given as keys, because the keys are codes.
  ExpectDecodesAsIconv(context, "CP950", OneAndTwoByteCodes(),
                       {.unmapped = {{0x80, 0x80}, {0xC6A1, 0xC8FE}}});
  // When encoding, the keys are characters, so the same range of codes has to be removed from
  // iconv's answers by the adjustment instead.
  ExpectEncodesAsIconv(context, "CP950", {.unmapped = {{0x80, 0x80}}},
                       [](uint32_t code) { return code >= 0xC6A1 && code <= 0xC8FE ? 0 : code; });
}

TEST(LegacySets, ABadSequenceGivesItsCodeAndItsLength) {
  Context ascii(CesGetAsciiCodec());
  Context western(CesGetCp1252Codec());
  Context japanese(CesSetupSJisCodec);
  Context korean(CesSetupMbcsCodec);
  Context chinese(CesSetupGbCodec);
  Context big5(CesSetupBig5Codec);
  const struct {
    const Context& context;
    std::string bytes;
    CesErrorCode code;
    // For a malformed or unmapped sequence this is the number of bytes to step over, and a zero
    // byte is never among them: 81 00 gives 1. For a truncated one it is the length the code would
    // need, so a lone 81 gives 2 in Shift_JIS and 81 30 81 gives 4 in GB18030.
    uint32_t consumed;
  } kCases[] = {
      {ascii, "\x80", kErrMalformed, 1},
      {western, "\x81", kErrNoMapping, 1},
      {japanese, "\xA0z", kErrMalformed, 1},
      {japanese, "\xFDz", kErrMalformed, 1},
      {japanese, "\x81", kErrTruncated, 2},
      {japanese, "\x81\x7F", kErrMalformed, 2},
      {japanese, "\x81\0"s, kErrMalformed, 1},
      {japanese, "\xF0\x40", kErrNoMapping, 2},
      {korean, "\x8E\xA1", kErrMalformed, 1},
      {korean, "\xA0\xA1", kErrMalformed, 1},
      {korean, "\xA1", kErrTruncated, 2},
      {korean, "\xA1\x41", kErrMalformed, 2},
      {korean, "\xC9\xA1", kErrNoMapping, 2},
      {chinese, "\x80z", kErrMalformed, 1},
      {chinese, "\x81\x7F", kErrMalformed, 2},
      {chinese, "\x81\x30\x81", kErrTruncated, 4},
      {chinese, "\x81\x30zz", kErrMalformed, 4},
      {chinese, "\x81\x30\0z"s, kErrMalformed, 2},
      {chinese, "\x81\x30\x81\0"s, kErrMalformed, 3},
      {chinese, "\x90\x30\x81\x30", kErrNoMapping, 4},
      {big5, "\xFFz", kErrMalformed, 1},
      {big5, "\x81", kErrTruncated, 2},
      {big5, "\x81\x40", kErrMalformed, 2},
      {big5, "\xFA\x40", kErrMalformed, 2},
      {big5, "\xA4\x80", kErrMalformed, 2},
      {big5, "\xA3\xC0", kErrNoMapping, 2},
      {big5, "\xC6\xA1", kErrNoMapping, 2},
  };
  for (const auto& each : kCases) {
    // Both start at 9 to show that a failure sets the length and clears the character.
    uint32_t consumed = 9;
    char32_t character = 9;
    const CesErrorCode code =
        CesDecodeChar(&each.context, each.bytes.data(), each.bytes.size(), &consumed, &character);
    EXPECT_EQ(std::tuple(code, consumed, character), std::tuple(each.code, each.consumed, U'\0'))
        << testing::PrintToString(each.bytes);
  }
  for (const Context* context : {&ascii, &western, &japanese, &korean, &chinese, &big5}) {
    // The character is judged before the buffer, so these calls get their error although there is
    // nowhere to write.
    EXPECT_EQ(CesEncodeChar(context, 0xDFFF, nullptr, 0, nullptr), kErrInvalidCharacter);
    // The low 16 bits are those of A, so an encoder that cut the value short would wrongly find a
    // code.
    EXPECT_EQ(CesEncodeChar(context, 0x10041, nullptr, 0, nullptr), kErrNoMapping);
    EXPECT_EQ(CesEncodeChar(context, 0x80000000, nullptr, 0, nullptr), kErrMalformed);
  }
}

TEST(LegacySets, FlagsWidenAndNarrowTheMappings) {
  const struct {
    Context::SetUp set_up;
    // The bit is flipped from its default, so a row can show a mapping switched on as well as one
    // switched off.
    uint32_t toggled;
    uint32_t code;
    std::u32string decoded;
    std::u32string character;
    // Decoding and encoding are given separately because a flag may touch only one of them. In the
    // first row 0x8740 still decodes to ① but ① is no longer written, and 0 expects no output.
    uint32_t encoded;
  } kCases[] = {
      {CesSetupSJisCodec, 0x1, 0x8740, U"①", U"①", 0},
      {CesSetupSJisCodec, 0x2, 0xED40, U"", U"\u7E8A", 0xED40},
      {CesSetupSJisCodec, 0x100, 0x8160, U"\u301C", U"\uFF5E", 0},
      {CesSetupSJisCodec, 0x20000, 0x989F, U"\u5F0C", U"\u5F0C", 0},
      {CesSetupMbcsCodec, 0x30000, 0xB0A1, U"가", U"가", 0},
      {CesSetupGbCodec, 0x1, 0x80, U"€", U"€", 0x80},
      {CesSetupGbCodec, 0x4, 0xAAA1, U"", U"\uE000", 0},
      {CesSetupGbCodec, 0x8, 0xA2AB, U"", U"\uE766", 0},
      {CesSetupGbCodec, 0x10, 0x81308130, U"", U"\x80", 0},
      {CesSetupGbCodec, 0x20, 0xE3329A35, U"\U0010FFFF", U"\U0010FFFF", 0xE3329A35},
      {CesSetupGbCodec, 0x40000, 0xA2E3, U"", U"\u01F9", 0},
      {CesSetupGbCodec, 0x10000, 0xA8BC, U"\u1E3F", U"\uE7C7", 0x8135F437},
      {CesSetupBig5Codec, 0x2000, 0xA3E1, U"", U"€", 0},
      {CesSetupBig5Codec, 0x4000, 0xA3C0, U"\u2400", U"\u2421", 0xA3E0},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.code);
    Context context(each.set_up);
    // The context reads the flags through its bound descriptor, so changing them after the
    // constructor is enough.
    context.descriptor.flags ^= each.toggled;
    // UCS-4 holds each character in one unit, U+10FFFF included. Only the output is compared, so a
    // refused code shows as an empty text.
    EXPECT_EQ(Convert(kCodecToUcs4, &context, Spell(each.code)).output, Bytes(each.decoded));
    EXPECT_EQ(Convert(kUcs4ToCodec, &context, Bytes(each.character)).output, Spell(each.encoded));
  }
}

}  // namespace
}  // namespace orv::charset
