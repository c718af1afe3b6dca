/*
 * Checks the functions that take the Unicode form as an argument and count Unicode text in bytes,
 * not in units. They are reached directly and through the method table of a bound context, which
 * must give the same text in both directions. The tests also cover byte order marks, sizes that
 * split a unit, and calls with bad arguments.
 */
#include <gtest/gtest.h>

#include "conversion.h"

namespace orv::charset {
namespace {

// Converts a short text into a buffer of 16 bytes, so the output may have at most 15 and its
// terminator. The buffer starts with 'x' to show that a failing call writes the terminator too.
Result FromUnicode(UcsContext* context, CesForm form, const std::string& source) {
  char buffer[16] = "x";
  uint32_t consumed = 9;
  uint32_t length = 9;
  const CesErrorCode code = orvCesUnicodeStrToMbcsStr(context, form, source.data(), source.size(),
                                                      &consumed, buffer, sizeof(buffer), &length);
  EXPECT_EQ(buffer[length], '\0');
  return {code, consumed, std::string(buffer, length)};
}

TEST(Dispatchers, EveryFormGoesBothWaysInBytes) {
  const std::string korean = "A\xB0\xA1";
  const std::pair<CesForm, std::string> kSpellings[] = {
      {CesForm::kUtf8, "A가"},
      {CesForm::kUtf16, "A\0\0\xAC"s},
      {CesForm::kUtf16Le, "A\0\0\xAC"s},
      {CesForm::kUtf16Be, "\0A\xAC\0"s},
      {CesForm::kUcs2, "A\0\0\xAC"s},
      {CesForm::kUtf32, "\0\0\0A\0\0\xAC\0"s},
      {CesForm::kUtf32Be, "\0\0\0A\0\0\xAC\0"s},
      {CesForm::kUtf32Le, "A\0\0\0\0\xAC\0\0"s},
      {CesForm::kUcs4, "A\0\0\0\0\xAC\0\0"s},
  };
  CesCodecDescriptor codec;
  UcsContext context;
  ASSERT_EQ(CesBindMbcsCodec(&context, CesSetupMbcsCodec(&codec)), 0);
  // With this mode kUtf32 is big-endian, which is why its spelling in the table equals that of
  // kUtf32Be, while kUcs4 keeps the host's order.
  context.utf32_mode = 0x00;
  const CesMethodRecord& methods = *context.methods;

  for (const auto& [form, text] : kSpellings) {
    SCOPED_TRACE(static_cast<int>(form));
    EXPECT_EQ(FromUnicode(&context, form, text), (Result{0, uint32_t(text.size()), korean}));
    uint32_t length = 0;
    EXPECT_EQ(
        methods.from_unicode_length(&context, form, text.data(), text.size(), nullptr, &length), 0);
    // These length functions count the terminator: three bytes of Korean text and one zero give 4.
    EXPECT_EQ(length, korean.size() + 1);

    // The length now covers a terminator of one unit in the target form, 4 + 2 = 6 bytes for
    // UTF-16, so the buffer below has exactly the size needed.
    EXPECT_EQ(methods.to_unicode_length(&context, korean.c_str(), 0, nullptr, form, &length), 0);
    std::string buffer(length, '#');
    EXPECT_EQ(methods.to_unicode(&context, korean.c_str(), 0, nullptr, form, buffer.data(),
                                 buffer.size(), &length),
              0);
    EXPECT_EQ(buffer, text + std::string(UnitSize(form), '\0'));
    // Unlike the length function, the conversion reports its output without the terminator.
    EXPECT_EQ(length, text.size());
    // A form with its own byte order must not leave that order behind in the context, or the next
    // form in the loop would be read wrongly.
    EXPECT_EQ(std::tuple(context.utf16_mode, context.utf32_mode, context.bom_switching),
              std::tuple(0x11, 0x00, 1));
  }
}

TEST(Dispatchers, OnlyAFormWithoutAnOrderFollowsAMark) {
  Context context(CesGetAsciiCodec());
  EXPECT_EQ(FromUnicode(&context, CesForm::kUtf16, "\xFE\xFF\0A"s), (Result{0, 4, "A"}));
  // Read as little-endian, the mark is the character U+FFFE, which ASCII lacks.
  EXPECT_EQ(FromUnicode(&context, CesForm::kUtf16Le, "\xFE\xFF\0A"s),
            (Result{kErrNoMapping, 0, ""}));
  EXPECT_EQ(FromUnicode(&context, CesForm::kUtf32, "\0\0\xFE\xFF\0\0\0A"s), (Result{0, 8, "A"}));
  // In this order the four bytes are 0xFFFE0000, far above 0x10FFFF.
  EXPECT_EQ(FromUnicode(&context, CesForm::kUtf32Le, "\0\0\xFE\xFF"s),
            (Result{kErrMalformed, 0, ""}));
}

TEST(Dispatchers, APartialUnitIsTruncated) {
  Context context(CesGetAsciiCodec());
  EXPECT_EQ(FromUnicode(&context, CesForm::kUtf16, "A"), (Result{kErrTruncated, 0, ""}));
  // The whole unit is converted and counted before the odd byte is reported.
  EXPECT_EQ(FromUnicode(&context, CesForm::kUtf16Le, "A\0B"s), (Result{kErrTruncated, 2, "A"}));
  EXPECT_EQ(context.record.result, kErrTruncated);
  // A zero unit ends the text, so the odd byte behind it is never reached.
  EXPECT_EQ(FromUnicode(&context, CesForm::kUtf16Le, "A\0\0\0B"s), (Result{0, 2, "A"}));
}

TEST(Dispatchers, BadArgumentsGiveAnEmptyText) {
  Context context(CesGetAsciiCodec());
  EXPECT_EQ(FromUnicode(&context, CesForm{20}, "A"), (Result{kErrBadArgument, 0, ""}));
  EXPECT_EQ(orvCesUnicodeStrGetMbcsLen(&context, CesForm::kUcs4, U"A", 0, nullptr, nullptr),
            kErrBadArgument);
  // The record names the kind of source even when the call fails on its arguments.
  EXPECT_EQ(context.record.source_kind, 4);

  uint32_t length = 0;
  EXPECT_EQ(orvCesMbcsStrGetUnicodeLen(nullptr, "A", 0, nullptr, CesForm::kUcs4, &length),
            kErrBadArgument);
  // Without a context the length is still that of an empty text, one zero unit of four bytes.
  EXPECT_EQ(length, 4U);
  std::string buffer = "####";
  // A capacity of 3 cannot hold a whole terminator, so only the three bytes allowed are zeroed and
  // the fourth keeps its '#'.
  EXPECT_EQ(orvCesMbcsStrToUnicodeStr(nullptr, "A", 0, nullptr, CesForm::kUcs4, buffer.data(), 3,
                                      &length),
            kErrBadArgument);
  EXPECT_EQ(buffer, "\0\0\0#"s);
}

}  // namespace
}  // namespace orv::charset
