#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>

#include "conversion.h"

namespace orv::charset {
namespace {

using enum Conversion;

TEST(Utf8, DecodesCharactersAndTellsFaultsApart) {
  const struct {
    std::string bytes;
    CesErrorCode code;
    uint32_t consumed;
    char32_t character;
  } kCases[] = {
      {"", kErrNoSource, 0, 0},
      {"\xC2\x80", 0, 2, 0x80},
      {"\xF4\x90\x80\x80", 0, 4, 0x110000},
      {"\xFD\xBF\xBF\xBF\xBF\xBF", 0, 6, 0x7FFFFFFF},
      {"\xC0\x80", kErrInvalidCharacter, 2, 0},
      {"\xE0\x9F\xBF", kErrInvalidCharacter, 3, 0x7FF},
      {"\xF8\x87\xBF\xBF\xBF", kErrInvalidCharacter, 5, 0x1FFFFF},
      {"\xED\xA0\x80", kErrInvalidCharacter, 3, 0xD800},
      {"\x80", kErrMalformed, 0, 0},
      {"\xFE\x80", kErrMalformed, 0, 0},
      {"\xE3\x81", kErrTruncated, 3, 0},
      {"\xE3Z", kErrMalformed, 2, 0},
      {"\xE3ZZ", kErrMalformed, 1, 0},
      {"\xE3\x81Z", kErrMalformed, 2, 0},
  };
  for (const auto& each : kCases) {
    uint32_t consumed = 9;
    char32_t character = 9;
    const CesErrorCode code =
        Utf8DecodeChar(each.bytes.data(), each.bytes.size(), &consumed, &character);
    EXPECT_EQ(std::tuple(code, consumed, character),
              std::tuple(each.code, each.consumed, each.character))
        << testing::PrintToString(each.bytes);
  }
  char16_t unit = 9;
  EXPECT_EQ(Utf8DecodeUcs2Char("😀", 4, nullptr, &unit), kErrOutOfRange);
  EXPECT_EQ(unit, 0);
  EXPECT_EQ(Utf8DecodeChar("A", 1, nullptr, nullptr), kErrNoBuffer);
}

TEST(Utf8, EncodesOnlyWhatFitsButAlwaysMeasures) {
  const struct {
    char32_t character;
    uint32_t room;
    CesErrorCode code;
    uint32_t length;
    std::string bytes;
  } kCases[] = {
      {0x7FF, 2, 0, 2, "\xDF\xBF"},
      {0x200000, 6, 0, 5, "\xF8\x88\x80\x80\x80"},
      {0x7FFFFFFF, 6, 0, 6, "\xFD\xBF\xBF\xBF\xBF\xBF"},
      {0x80000000, 6, kErrMalformed, 0, ""},
      {0x10000, 3, kErrBufferTooSmall, 4, ""},
      {0xD800, 3, kErrInvalidCharacter, 3, "\xED\xA0\x80"},
      {0xD800, 2, kErrBufferTooSmall, 3, ""},
      {0xD800, 0, kErrInvalidCharacter, 3, ""},
  };
  for (const auto& each : kCases) {
    char buffer[7] = {};
    uint32_t length = 9;
    const CesErrorCode code = Utf8EncodeChar(each.character, buffer, each.room, &length);
    EXPECT_EQ(std::tuple(code, length, std::string(buffer)),
              std::tuple(each.code, each.length, each.bytes));
  }
  EXPECT_EQ(Ucs2EncodeUtf8Char('A', nullptr, 9, nullptr), kErrNoBuffer);
}

TEST(Utf16, PairsSurrogatesInEitherByteOrder) {
  const uint8_t pair[] = {0xD8, 0x3D, 0xDE, 0x00};
  uint32_t count = 0;
  char32_t character = 0;
  char16_t units[3] = {};
  EXPECT_EQ(Utf16BeDecodeChar(pair, 2, &count, &character), 0);
  EXPECT_EQ(std::tuple(count, character), std::tuple(2U, U'😀'));
  EXPECT_EQ(Utf16BeDecodeChar(pair, 1, &count, &character), kErrTruncated);
  EXPECT_EQ(std::tuple(count, character), std::tuple(2U, U'\0'));
  EXPECT_EQ(Utf16LeDecodeChar(pair, 2, &count, &character), 0);
  EXPECT_EQ(std::tuple(count, character), std::tuple(1U, U'\u3DD8'));
  EXPECT_EQ(Utf16DecodeChar(u"\xD800Z", 2, &count, &character), kErrInvalidCharacter);
  EXPECT_EQ(std::tuple(count, character), std::tuple(1U, char32_t{0xD800}));
  EXPECT_EQ(Utf16BeDecodeChar(pair, 2, &count, nullptr), 0);
  EXPECT_EQ(count, 2U);
  EXPECT_EQ(Utf16BeDecodeUcs2Char(pair, 2, &count, units), kErrOutOfRange);
  EXPECT_EQ(Utf16DecodeUcs2Char(u"\xDC00", 1, &count, units), kErrInvalidCharacter);

  EXPECT_EQ(Utf16EncodeChar(0x10FFFF, units, 1, &count), kErrBufferTooSmall);
  EXPECT_EQ(Utf16EncodeChar(0x10FFFF, units, 2, &count), 0);
  EXPECT_EQ(units, u"\xDBFF\xDFFF"s);
  EXPECT_EQ(Utf16EncodeChar(0x110000, units, 2, &count), kErrOutOfRange);
  EXPECT_EQ(count, 0U);
  EXPECT_EQ(Ucs2ToUtf16Char(0xD800, nullptr, 0, &count), kErrInvalidCharacter);
  EXPECT_EQ(Ucs2ToUtf16Char(0xD800, nullptr, 0, nullptr), kErrNoBuffer);
}

TEST(UnicodeConverters, StopAtTheEndOrTheFirstFault) {
  const struct {
    Conversion conversion;
    std::string source;
    Options options;
    Result result;
  } kCases[] = {
      {kUtf8ToUtf16, "aé€😀", {}, {0, 10, Bytes(u"aé€😀")}},
      {kUtf16ToUtf8, Bytes(u"aé€😀"), {.terminated = true}, {0, 5, "aé€😀"}},
      {kUtf8ToUcs2, "a\0b"s, {}, {0, 1, Bytes(u"a")}},
      {kUtf8ToUcs2, "a😀", {}, {kErrOutOfRange, 1, Bytes(u"a")}},
      {kUtf16ToUcs2, Bytes(u"a😀"), {}, {kErrOutOfRange, 1, Bytes(u"a")}},
      {kUcs2ToUtf16, Bytes(u"a😀"), {}, {kErrInvalidCharacter, 1, Bytes(u"a")}},
      {kUtf8ToUtf16, "\xF4\x90\x80\x80", {}, {kErrOutOfRange, 0, ""}},
      {kUtf8ToUtf16, "\xF8\x87\xBF\xBF\xBF", {}, {kErrOutOfRange, 0, ""}},
      {kUtf8ToUcs2, "\xF8\x87\xBF\xBF\xBF", {}, {kErrInvalidCharacter, 0, ""}},
      {kUtf8ToUtf16, "a\xC0\x80", {}, {kErrInvalidCharacter, 1, Bytes(u"a")}},
      {kUtf8ToUtf16, "a\xE3\x81", {}, {kErrTruncated, 1, Bytes(u"a")}},
      {kUtf8ToUtf16, "a\xE3\x81", {.terminated = true}, {kErrMalformed, 1, Bytes(u"a")}},
      {kUtf16ToUtf8, Bytes(u"a\xD83D"), {}, {kErrTruncated, 1, "a"}},
      {kUtf16ToUtf8, Bytes(u"a"), {.room = 0}, {kErrBufferTooSmall, 0, ""}},
      {kUcs2ToUtf8, Bytes(u"a€b"), {.room = 3}, {kErrBufferTooSmall, 1, "a"}},
      {kUcs2ToUtf8, Bytes(u"a€\xD800"), {.room = 3}, {kErrBufferTooSmall, 1, "a"}},
  };
  for (const auto& each : kCases) {
    EXPECT_EQ(Convert(each.conversion, nullptr, each.source, each.options), each.result);
  }
}

TEST(UnicodeConverters, TheRecordCountsWhatFittedAndWhatDidNot) {
  Context context;
  context.bom_mode = BomMode::kDropAll;
  EXPECT_EQ(Convert(kUtf8ToUtf16, &context, "\uFEFFé😀\uFEFF€", {.room = 2}),
            (Result{kErrBufferTooSmall, 5, Bytes(u"é")}));
  EXPECT_EQ(context.record,
            (UcsErrorRecord{1, 2, 0, 3, U'€', kErrBufferTooSmall, 15, 4, 5, 3, 2, 1}));

  uint32_t consumed = 0;
  uint32_t length = 0;
  EXPECT_EQ(orvCesUcs2StrGetUtf8Len(&context, u"é€\xDC00z", 0, &consumed, &length),
            kErrInvalidCharacter);
  EXPECT_EQ(std::tuple(consumed, length), std::tuple(2U, 5U));
  EXPECT_EQ(context.record,
            (UcsErrorRecord{2, 1, 0, 1, 0xDC00, kErrInvalidCharacter, 2, 5, 2, 2, 0, 0}));
}

TEST(UnicodeConverters, LimitsEndAConversionWithSuccess) {
  Context context;
  context.bom_mode = BomMode::kDropAll;
  context.source_character_limit = 2;
  EXPECT_EQ(Convert(kUtf8ToUcs2, &context, "\uFEFFéb\x80"), (Result{0, 5, Bytes(u"é")}));
  context.source_character_limit = kNoLimit;
  context.output_character_limit = 2;
  EXPECT_EQ(Convert(kUtf8ToUtf16, &context, "\uFEFF😀b\x80"), (Result{0, 8, Bytes(u"😀b")}));

  Context latin(CesGetIso8859_1Codec());
  latin.output_character_limit = 2;
  EXPECT_EQ(Convert(kCodecToUtf8, &latin, "\xE9z"), (Result{0, 1, "é"}));
}

// The end of a text is searched for in stretches, whose borders fall inside characters here.
TEST(UnicodeConverters, ALongTextEndsAtItsTerminatorAndNoSooner) {
  std::string narrow = "a";
  std::u16string wide = u"a";
  for (int i = 0; i < 5000; ++i) {
    narrow += "€😀";
    wide += u"€😀";
  }
  for (const bool terminated : {false, true}) {
    EXPECT_TRUE(Convert(kUtf8ToUtf16, nullptr, narrow + "\0z"s, {.terminated = terminated}) ==
                (Result{0, uint32_t(narrow.size()), Bytes(wide)}));
    EXPECT_TRUE(Convert(kUtf16ToUtf8, nullptr, Bytes(wide + u"\0z"s), {.terminated = terminated}) ==
                (Result{0, uint32_t(wide.size()), narrow}));
  }

  // Wide units are searched in blocks of 32 before the last few: a 0 in any of them ends the text.
  Context latin(CesGetIso8859_1Codec());
  for (const uint32_t zero : {0, 10, 31, 32, 63, 64, 95, 96, 99}) {
    SCOPED_TRACE(zero);
    std::u16string wide_text(100, u'é');
    std::u32string wider_text(100, U'é');
    wide_text[zero] = 0;
    wider_text[zero] = 0;
    std::string narrow_text;
    for (uint32_t i = 0; i < zero; ++i) narrow_text += "é";
    EXPECT_EQ(Convert(kUtf16ToUtf8, nullptr, Bytes(wide_text)), (Result{0, zero, narrow_text}));
    EXPECT_EQ(Convert(kUcs2ToUtf8, nullptr, Bytes(wide_text)), (Result{0, zero, narrow_text}));
    EXPECT_EQ(Convert(kUtf32ToCodec, &latin, Bytes(wider_text)),
              (Result{0, zero, std::string(zero, '\xE9')}));
  }
}

// Otherwise a caller who resumes after each fault would need quadratic time.
TEST(UnicodeConverters, AnEarlyStopLeavesTheRestOfALongTextUnread) {
  constexpr size_t kHalf = 64 * 1024;
  void* pages = mmap(nullptr, 2 * kHalf, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_EQ(mprotect(pages, kHalf, PROT_READ | PROT_WRITE), 0);
  std::memset(pages, 0xDC, kHalf);
  uint32_t length = 0;
  for (const uint32_t units : {size_t{0}, kHalf}) {
    EXPECT_EQ(MeasureString(kUtf8ToUtf16, nullptr, pages, 2 * units, nullptr, &length),
              kErrMalformed);
    EXPECT_EQ(MeasureString(kUtf16ToUtf8, nullptr, pages, units, nullptr, &length),
              kErrInvalidCharacter);
  }
  munmap(pages, 2 * kHalf);
}

TEST(UnicodeConverters, BomModesDropKeepOrAddTheMark) {
  const struct {
    BomMode mode;
    std::u16string source;
    std::string output;
    std::string continued;
  } kCases[] = {
      {BomMode::kDropAll, u"\uFEFFa\uFEFF", "a", "a"},
      {BomMode::kConvert, u"\uFEFFa", "\uFEFFa", "\uFEFFa"},
      {BomMode::kDropFirst, u"\uFEFF\uFEFFa", "\uFEFFa", "\uFEFF\uFEFFa"},
      {BomMode::kEnsureFirst, u"a\uFEFF", "\uFEFFa\uFEFF", "a\uFEFF"},
      {BomMode::kEnsureFirst, u"\uFEFFa", "\uFEFFa", "\uFEFFa"},
  };
  for (const Conversion conversion : {kUcs2ToUtf8, kUtf16ToUtf8}) {
    for (const auto& each : kCases) {
      Context context;
      context.bom_mode = each.mode;
      UcsContextSetFlag2(&context);
      EXPECT_EQ(Convert(conversion, &context, Bytes(each.source)).output, each.output);
      EXPECT_EQ(Convert(conversion, &context, Bytes(each.source)).output, each.continued);
    }
  }
  Context chinese(CesSetupGbCodec);
  chinese.bom_mode = BomMode::kDropAll;
  EXPECT_EQ(Convert(kCodecToUcs2, &chinese, "\x84\x31\x95\x33").output, Bytes(u"\uFEFF"));
  chinese.bom_mode = BomMode::kEnsureFirst;
  EXPECT_EQ(Convert(kCodecToUtf8, &chinese, "z"), (Result{0, 1, "\uFEFFz"}));
  EXPECT_EQ(Convert(kUtf8ToCodec, &chinese, "\uFEFFz"), (Result{0, 4, "z"}));
}

TEST(UnicodeConverters, ByteOrderFollowsTheModeAndASwappedMark) {
  Context context;
  context.bom_mode = BomMode::kDropFirst;
  EXPECT_EQ(Convert(kUtf16ToUtf8, &context, "\xFE\xFF\0z"s), (Result{0, 2, "z"}));
  UcsContextSetOption(&context, 0);
  EXPECT_EQ(Convert(kUtf16ToUtf8, &context, "\xFE\xFFz\0"s), (Result{0, 2, "\uFFFEz"}));

  UcsContextSetMode(&context, kOrderBigEndian, kOrderBigEndian);
  EXPECT_EQ(Convert(kUtf16ToUcs2, &context, "\0z"s).output, Bytes(u"z"));
  EXPECT_EQ(Convert(kUcs2ToUtf16, &context, Bytes(u"z")).output, "\0z"s);
  EXPECT_EQ(Convert(kUtf8ToUtf16, &context, "z😀").output, "\0z\xD8\x3D\xDE\0"s);
}

TEST(UnicodeConverters, AfterAnOverflowTheByteOrderIsThatOfTheConsumedText) {
  Context context;
  UcsContextSetFlag2(&context);
  EXPECT_EQ(Convert(kUtf16ToUtf8, &context, "y\0\xFE\xFF\0z"s, {.room = 3}),
            (Result{kErrBufferTooSmall, 1, "y"}));
  context.bom_mode = BomMode::kDropAll;
  EXPECT_EQ(Convert(kUtf16ToUtf8, &context, "\xFE\xFF\0z"s, {.room = 0}),
            (Result{kErrBufferTooSmall, 1, ""}));
  EXPECT_EQ(Convert(kUtf16ToUtf8, &context, "\0z"s), (Result{0, 1, "z"}));
}

}  // namespace
}  // namespace orv::charset
