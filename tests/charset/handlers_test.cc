/*
 * Checks what a conversion does at a character it cannot convert, when the context has a policy or
 * a table of handlers. A policy holds one nibble for each kind of error, and a table holds one
 * slot for each conversion and nibble. The tests run short faulty texts through Convert and
 * compare the code and the output, and in places the bytes consumed and the record.
 */
#include <gtest/gtest.h>

#include "conversion.h"

namespace orv::charset {
namespace {

using enum Conversion;

struct PolicyCase {
  Conversion conversion;
  std::string source;
  uint16_t policy;
  CesErrorCode code;
  std::string output;
};

// Runs the cases on one context in order, so a replacement set beforehand holds for all of them.
// The policy of the last case stays set afterwards.
void ExpectOutcomes(Context& context, std::initializer_list<PolicyCase> cases) {
  for (const PolicyCase& each : cases) {
    context.policy = each.policy;
    const Result result = Convert(each.conversion, &context, each.source);
    EXPECT_EQ(std::tuple(result.code, result.output), std::tuple(each.code, each.output))
        << testing::PrintToString(each.source) << " under " << std::hex << each.policy;
  }
}

TEST(Policies, EachNibbleServesItsErrorBetweenUnicodeForms) {
  Context context;
  const std::string lone = Bytes(u"\xD800z");
  // From the lowest nibble up, the errors are malformed input, invalid characters, characters out
  // of range and missing mappings. In a nibble, 1 copies the character where the output form can
  // hold it and otherwise drops it, 2 drops it and 3 replaces it. A text cut off at its end stays
  // an error even under 0x3333.
  ExpectOutcomes(context, {
                              {kUtf16ToUtf8, lone, 0x0010, 0, "\xED\xA0\x80z"},
                              {kUtf16ToUtf8, lone, 0x0020, 0, "z"},
                              {kUtf16ToUtf8, lone, 0x0030, 0, "\uFFFDz"},
                              {kUtf16ToUtf8, lone, 0x3303, kErrInvalidCharacter, ""},
                              {kUtf8ToUcs2, "\xED\xA0\x80z", 0x0010, 0, lone},
                              {kUtf8ToUcs2, "\x80\xE3\x81z", 0x0003, 0, Bytes(u"\uFFFD\uFFFDz")},
                              {kUtf8ToUcs2, "\x80😀z", 0x0101, 0, Bytes(u"z")},
                              {kUtf8ToUcs2, "😀z", 0x0300, 0, Bytes(u"\uFFFDz")},
                              {kUtf8ToUcs2, "\xE3\x81", 0x3333, kErrTruncated, ""},
                              {kUtf8ToUcs2, "\xF0\0z"s, 0x0002, 0, ""},
                          });
  // UTF-16 can write this replacement as a surrogate pair, but UCS-2 cannot, so there the fault is
  // dropped.
  context.handler_state.replacement_character = U'😀';
  ExpectOutcomes(context, {{kUtf8ToUtf16, "\x80z", 0x0003, 0, Bytes(u"😀z")},
                           {kUtf8ToUcs2, "\x80z", 0x0003, 0, Bytes(u"z")}});
  // Neither value can be written as a replacement, so policy 3 then acts like a drop.
  for (const char32_t unwritable : {0, 0x110000}) {
    context.handler_state.replacement_character = unwritable;
    ExpectOutcomes(context, {{kUtf16ToUtf8, lone, 0x0030, 0, "z"}});
  }
}

TEST(Policies, EachNibbleServesItsErrorWithACodec) {
  Context context(CesSetupSJisCodec);
  ASSERT_EQ(CesSetReplacement(&context, U'〓'), 0);
  // The replacement's code is kept as a big-endian number, here the bytes 81 AC.
  EXPECT_EQ(context.handler_state.replacement_value, 0x81ACU);
  // When decoding, a code without a character is served by the second nibble and not by the
  // highest: F0 40 is replaced under 0x0030 but fails under 0x3303. Control characters that are
  // out of range and malformed UTF-32 fail whatever the policy.
  ExpectOutcomes(context, {
                              {kUcs2ToCodec, Bytes(u"éz"), 0x3000, 0, "\x81\xACz"},
                              {kUcs2ToCodec, Bytes(u"éz"), 0x0333, kErrNoMapping, ""},
                              {kUcs2ToCodec, Bytes(u"\xD800z"), 0x0010, 0, "z"},
                              {kUcs2ToCodec, Bytes(u"\x85"), 0x3333, kErrOutOfRange, ""},
                              {kUtf8ToCodec, "\x80z", 0x0003, 0, "\x81\xACz"},
                              {kUtf32ToCodec, Bytes(U"\x110000"), 0x3333, kErrMalformed, ""},
                              {kUcs4ToCodec, Bytes(U"\x110000z"), 0x2000, 0, "z"},
                              {kCodecToUtf8, "\x81 z", 0x0003, 0, "\uFFFDz"},
                              {kCodecToUcs2, "\xF0\x40z", 0x0030, 0, Bytes(u"\uFFFDz")},
                              {kCodecToUcs2, "\xF0\x40z", 0x3303, kErrNoMapping, ""},
                          });
  // After this refusal the earlier 0x81AC is no longer written either, so é is dropped below.
  EXPECT_EQ(CesSetReplacement(&context, U'é'), kErrNoMapping);
  context.handler_state.replacement_character = U'😀';
  ExpectOutcomes(context, {{kUcs2ToCodec, Bytes(u"éz"), 0x3000, 0, "z"},
                           {kCodecToUcs2, "\x80", 0x0003, kErrOutOfRange, ""}});
}

TEST(Policies, HandlerOutputIsCountedAndCanOverflow) {
  Context context;
  context.policy = 0x0030;
  // U+FFFD takes three bytes in UTF-8, and 1 + 3 exceeds the room of 3, so the output stops after
  // y.
  EXPECT_EQ(Convert(kUcs2ToUtf8, &context, Bytes(u"y\xD800z"), {.room = 3}),
            (Result{kErrBufferTooSmall, 1, "y"}));
  // Measuring goes on past the full buffer: the record shows z as the last character and 5 bytes
  // for the whole text, 1 + 3 + 1.
  EXPECT_EQ(context.record,
            (UcsErrorRecord{2, 1, 0, 1, 'z', kErrBufferTooSmall, 3, 5, 3, 3, 1, 1}));
  context.policy = 0x0010;
  Convert(kUcs2ToUtf8, &context, Bytes(u"y\xD800z"));
  EXPECT_EQ(context.record, (UcsErrorRecord{2, 1, 0, 1, 'z', 0, 3, 5, 3, 2, 3, 2}));
}

// All other slots stay empty, and an empty slot leaves the error as it is.
UcsHandlerTables TablesWith(Conversion conversion, size_t nibble, UcsHandlerSlot slot) {
  UcsHandlerTables tables = {};
  tables[static_cast<size_t>(conversion)][nibble] = slot;
  return tables;
}

// Takes as many source bytes as the digit after the fault says, and writes that digit.
CesErrorCode TakeByDigit(UcsHandlerCall& call, UcsHandlerState& state) {
  const char16_t digit = static_cast<const char*>(call.source)[1];
  // A code returned by the handler becomes the result of the conversion.
  if (digit == '!') return kErrNoMapping;
  EXPECT_EQ(std::tuple(state.code, call.source_length), std::tuple(kErrMalformed, 1U));
  // On entry the length is that of the fault; the handler may change it to take more or less.
  call.source_length = digit - '0';
  // This counts output units, here one char16_t, and not bytes.
  call.written = 1;
  *static_cast<char16_t*>(call.output) = digit;
  return 0;
}

TEST(HandlerTables, AHandlerDecidesHowMuchItTakesWithinTheText) {
  const UcsHandlerTables tables = TablesWith(kUtf8ToUcs2, 0, {TakeByDigit});
  Context context;
  context.unicode_handlers = &tables;
  const auto convert = [&](const std::string& rest, bool terminated) {
    return Convert(kUtf8ToUcs2, &context, "\x80" + rest, {.terminated = terminated});
  };
  for (const bool terminated : {false, true}) {
    // The handler takes 0x80, '3' and 'y' and writes '3'; then z is converted as usual, so four
    // bytes are consumed.
    EXPECT_EQ(convert("3yz", terminated), (Result{0, 4, Bytes(u"3z")}));
    // Taking nothing would never get past the fault, so it is an error.
    EXPECT_EQ(convert("0", terminated).code, kErrBadHandlerLength);
    // Only two bytes are left. In a terminated text the third would be the terminator, which a
    // handler may not take.
    EXPECT_EQ(convert("3", terminated).code, kErrBadHandlerLength);
    EXPECT_EQ(convert("!", terminated), (Result{kErrNoMapping, 0, ""}));
  }
  // The table has a slot only for kUtf8ToUcs2, so this conversion finds no handler.
  EXPECT_EQ(Convert(kUtf8ToUtf16, &context, "\x80").code, kErrMalformed);
  // A policy that is not zero takes the place of the table, and its lowest nibble is 0, so the
  // malformed byte fails again.
  context.policy = 0x0020;
  EXPECT_EQ(convert("2", false).code, kErrMalformed);
}

TEST(HandlerTables, AReplacementWriterSeesTheCharacter) {
  const UcsReplacementWriter transliterate = [](char32_t character, const UcsHandlerState&,
                                                UcsReplacement& replacement) {
    replacement.bytes = character == U'€' ? CodecBytes{'E', 'u', 'r', 'o'} : CodecBytes{'?'};
    return 0;
  };
  UcsHandlerTables tables = TablesWith(kUtf8ToCodec, 3, {CesReplaceHandler, transliterate});
  Context context(CesGetAsciiCodec());
  context.codec_handlers = &tables;
  // € takes three bytes of UTF-8 and é two, which makes the 5 consumed.
  EXPECT_EQ(Convert(kUtf8ToCodec, &context, "€é"), (Result{0, 5, "Euro?"}));
  // The context points to this same object, so the new table counts at once. Without a writer the
  // handler has nothing to put in and the error stands.
  tables = TablesWith(kUtf8ToCodec, 3, {CesReplaceHandler});
  EXPECT_EQ(Convert(kUtf8ToCodec, &context, "€").code, kErrNoMapping);
}

}  // namespace
}  // namespace orv::charset
