/*
 * Checks ISO-2022-JP in both directions, first against iconv for whole ranges of codes and
 * characters, then by hand for escapes, shifts, replacements and full buffers. Decode and Encode
 * run through the one context of the fixture, so the flags and the policy that a test sets hold
 * for its later calls. Whether the character set in use carries over from call to call depends on
 * a flag, which the last tests cover.
 */
#include <gtest/gtest.h>

#include <map>

#include "conversion.h"
#include "support/iconv_reference.h"

namespace orv::charset {
namespace {

class Iso2022Jp : public testing::Test {
 protected:
  Result Decode(const std::string& text, Options options = {}) {
    return Convert(Conversion::kIso2022ToUcs2, &context_, text, options);
  }
  Result Encode(std::u16string_view text, Options options = {}) {
    return Convert(Conversion::kUcs2ToIso2022, &context_, Bytes(text), options);
  }

  Context context_{CesSetupIso2022JpCodec};
};

// Code page 932 stands in for iconv's own ISO-2022-JP, which lacks its variants and extra rows.
TEST_F(Iso2022Jp, EveryCodeDecodesAsItsShiftJisCounterpart) {
  test::IconvReference reference("CP932", "UCS-2LE");
  for (int row = 1; row <= 94; ++row) {
    for (int cell = 1; cell <= 94; ++cell) {
      const std::string code = {char(row + 0x20), char(cell + 0x20)};
      // Shift_JIS puts two rows under each lead byte and jumps from 0x9F to 0xE0 after row 62.
      // Even rows have trail bytes from 0x9F, odd rows from 0x40 with 0x7F left out. Row 4, cell 2
      // gives 3 / 2 + 0x81 = 0x82 and 2 + 0x9E = 0xA0, the code of あ.
      const std::string counterpart = {char((row - 1) / 2 + (row <= 62 ? 0x81 : 0xC1)),
                                       char(cell + (row % 2 == 0 ? 0x9E
                                                    : cell < 64  ? 0x3F
                                                                 : 0x40))};
      // A code that iconv lacks becomes an empty string, which our output must then be as well.
      const std::string character = reference(counterpart).value_or("");
      ASSERT_EQ(Decode("\033$B" + code).output, character) << code;
    }
  }
}

TEST_F(Iso2022Jp, EveryCharacterEncodesAsIconvDoesOrAsCodePage932Adds) {
  test::IconvReference standard("UCS-2LE", "ISO-2022-JP");
  test::IconvReference to_cp932("UCS-2LE", "CP932");
  test::IconvReference from_cp932("CP932", "UCS-2LE");
  // iconv passes the shifts and a lone ESC through, and has JIS X 0201 Roman for the other two.
  const std::map<char16_t, std::string> kDepartures = {
      {0x0E, ""}, {0x0F, ""}, {0x1B, ""}, {u'¥', "\033$B!o\033(B"}, {u'‾', "\033$B!1\033(B"}};
  for (uint32_t character = 1; character <= 0xFFFF; ++character) {
    const std::u16string text(1, character);
    const std::string ours = Encode(text).output;
    if (kDepartures.contains(character)) {
      ASSERT_EQ(ours, kDepartures.at(character));
    } else if (const auto theirs = standard(Bytes(text))) {
      ASSERT_EQ(ours, *theirs) << std::hex << character;
    } else {
      // Code page 932 has codes for these private characters, but ours must give none, so the
      // expected text is empty.
      const bool user_defined = character >= 0xE000 && character <= 0xE757;
      const std::string code = user_defined ? "" : to_cp932(Bytes(text)).value_or("");
      // The outputs are compared as characters, since the two encodings spell the same code
      // differently.
      ASSERT_EQ(Decode(ours).output, from_cp932(code)) << std::hex << character;
    }
  }
}

TEST_F(Iso2022Jp, DecodesDesignationsShiftsAndFaults) {
  const struct {
    std::string text;
    CesErrorCode code;
    // Escapes and shifts count as consumed once they are complete, so a fault after ESC $ B
    // reports 3. An unfinished escape is not counted, as in the last case.
    uint32_t consumed;
    std::u16string output;
  } kCases[] = {
      {"\033$@$\" \r\n$\"\033(J\\~", 0, 15, u"あ \r\nあ\\~"},
      {"\033(I1 \x7F`", kErrNoMapping, 6, u"ｱ \x7F"},
      {"\033$B\033$(D$\"", 0, 9, u"\033$(Dあ"},
      {"\033$B\033[1;31m$\"", 0, 12, u"\033[1;31mあ"},
      {"\x0E z", kErrInvalidCharacter, 2, u" "},
      {"\033nz", kErrInvalidCharacter, 2, u""},
      {"\033o\x0F\033~z", 0, 6, u"z"},
      {"z\xA4\xA2", kErrMalformed, 1, u"z"},
      {"\033$B$\n", kErrMalformed, 3, u""},
      {"\033\r\n", kErrMalformed, 0, u""},
      {"\033$B$", kErrTruncated, 3, u""},
      {"z\033$", kErrTruncated, 1, u"z"},
  };
  for (const auto& each : kCases) {
    // In the first case the two-byte set stays in use across the line end. In the third and
    // fourth, sequences that designate no known set come out as text, and the set in use does not
    // change.
    EXPECT_EQ(Decode(each.text), (Result{each.code, each.consumed, Bytes(each.output)}));
  }
  context_.policy = 0x0033;
  // The code 29 21 has no character and gives one U+FFFD. The single $ gives another without
  // swallowing the escape behind it, which still switches to ASCII for the z.
  EXPECT_EQ(Decode("\033$B)!$\033(Bz").output, Bytes(u"\uFFFD\uFFFDz"));
}

TEST_F(Iso2022Jp, EncodesWithTheFewestEscapesAndEndsInAscii) {
  EXPECT_EQ(Encode(u"あZ"), (Result{0, 2, "\033$B$\"\033(BZ"}));
  // The leading mark is dropped, and the change from katakana to kanji needs no return to ASCII in
  // between.
  EXPECT_EQ(Encode(u"\uFEFFｱああ"), (Result{0, 4, "\033(I1\033$B$\"$\"\033(B"}));
  // Output that ends at an error is closed with the escape to ASCII too.
  EXPECT_EQ(Encode(u"あé"), (Result{kErrNoMapping, 1, "\033$B$\"\033(B"}));
  EXPECT_EQ(Encode(u"\x0E").code, kErrOutOfRange);
  EXPECT_EQ(Encode(u"\x85").code, kErrOutOfRange);
  EXPECT_EQ(Encode(u"\xD800").code, kErrInvalidCharacter);
  uint32_t length = 0;
  EXPECT_EQ(orvCesUcs2StrGetIso2022JpLen(&context_, u"あ", 0, nullptr, &length), 0);
  // Two escapes of three bytes and one code of two make 8; the terminator is not counted.
  EXPECT_EQ(length, 8U);
}

TEST_F(Iso2022Jp, EscapesInTheSourceTakeEffectOnlyWhereTheyAreCopied) {
  // ESC n is copied and shifts the state, so Z needs both the escape to ASCII and a 0x0F to undo
  // the shift.
  EXPECT_EQ(Encode(u"\033$Bあ\033nZ").output, "\033$B$\"\033n\033(B\x0FZ");
  UcsContextSetBool(&context_, 1);
  EXPECT_EQ(Encode(u"\033$Bあ\033(BZ").output, "\033$B$\"\033(BZ");
  // With the setting on, an unknown designation is dropped when decoding, not copied as text.
  EXPECT_EQ(Decode("\033$(Dz").output, Bytes(u"z"));
}

TEST_F(Iso2022Jp, AReplacementIsWrittenInAscii) {
  context_.policy = 0x3000;
  // No replacement with a code has been set yet, so é vanishes and the kanji run goes on without a
  // new escape.
  EXPECT_EQ(Encode(u"あéあ").output, "\033$B$\"$\"\033(B");
  ASSERT_EQ(CesSetReplacement(&context_, '?'), 0);
  EXPECT_EQ(Encode(u"あéあ").output, "\033$B$\"\033(B?\033$B$\"\033(B");
}

TEST_F(Iso2022Jp, OutputThatIsCutShortIsStillClosed) {
  // Even one character needs 3 + 2 + 3 = 8 bytes with its closing escape, so nothing is written.
  EXPECT_EQ(Encode(u"あ", {.room = 7}), (Result{kErrBufferTooSmall, 0, ""}));
  UcsContextSetFlag2(&context_);
  // A second あ would make 7 bytes and the closing escape 10, over the room of 9. The output
  // therefore stops after the first, closed, with the flag set or not.
  EXPECT_EQ(Encode(u"ああZ", {.room = 9}), (Result{kErrBufferTooSmall, 1, "\033$B$\"\033(B"}));
  // When the whole text fits, the flag leaves the output open for the next call.
  EXPECT_EQ(Encode(u"あ"), (Result{0, 1, "\033$B$\""}));
  // An empty source ends the text and must close the open kanji run, for which two bytes are not
  // enough.
  EXPECT_EQ(Encode(u"", {.room = 2}), (Result{kErrBufferTooSmall, 0, ""}));
  // The run left open above still holds, so no opening escape is written, but a terminated source
  // closes it.
  EXPECT_EQ(Encode(u"あ", {.terminated = true}), (Result{0, 1, "$\"\033(B"}));
}

TEST_F(Iso2022Jp, OnlyAContinuationKeepsTheStateOfTheConsumedText) {
  Decode("\033$B");
  // Without the flag each call starts in ASCII, so the escape decoded before has no effect.
  EXPECT_EQ(Decode("$\"").output, Bytes(u"$\""));
  UcsContextSetFlag2(&context_);
  // Three bytes of escape and two of code are consumed. The kept state is that after these five,
  // not the ASCII in which the rest of the text ends, as the next call shows.
  EXPECT_EQ(Decode("\033$B$\"$\"\033(Bz", {.room = 1}),
            (Result{kErrBufferTooSmall, 5, Bytes(u"あ")}));
  EXPECT_EQ(Decode("$\"").output, Bytes(u"あ"));

  CesBindIso2022JpCodec(&context_, &context_.descriptor);
  UcsContextSetFlag1(&context_);
  // Had the kanji state survived, z would be half of a two-byte code and the text truncated.
  EXPECT_EQ(Decode("z"), (Result{0, 1, Bytes(u"z")}));
}

}  // namespace
}  // namespace orv::charset
