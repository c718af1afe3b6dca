/*
 * Checks how a context is started, reset and configured, and how codecs are bound to it and then
 * used one character at a time. The tests call functions on a Context and compare the returned
 * code with what is left in its fields and in the out-parameters. Some out-parameters start at 9,
 * so that a failing call must be seen to clear them.
 */
#include <gtest/gtest.h>

#include "conversion.h"

namespace orv::charset {
namespace {

TEST(Context, InitAndResetTakeAwayTheSettingsOfACall) {
  Context context;
  context.policy = 0x0333;
  context.source_character_limit = 1;
  context.bom_mode = BomMode::kDropAll;
  UcsContextSetFlag1(&context);
  UcsContextSetFlag2(&context);
  UcsContextSetBool(&context, 1);
  ASSERT_EQ(context.stream_flags, 3);

  // Reset drops the record pointer that the Context constructor set and raises the limit to its
  // maximum, but bom_mode survives it. UcsContextInit below goes further and returns bom_mode to
  // kConvert.
  UcsContextReset(&context);
  EXPECT_EQ(context.error_record, nullptr);
  EXPECT_EQ(context.source_character_limit, 0xFFFFFFFF);
  EXPECT_EQ(context.stream_flags | context.iso2022jp_option | context.policy, 0);
  EXPECT_EQ(context.bom_mode, BomMode::kDropAll);

  // Reset has already cleared this pointer, so it must be set again for the check on Init to prove
  // anything.
  context.error_record = &context.record;
  UcsContextInit(&context);
  EXPECT_EQ(context.error_record, nullptr);
  EXPECT_EQ(context.bom_mode, BomMode::kConvert);
}

TEST(Context, SettersRefuseUnknownValuesAndChangeNothing) {
  Context context;
  EXPECT_EQ(UcsContextSetMode(&context, 3, 0), 0);
  EXPECT_EQ(context.utf16_mode, 0x10);
  // The value 4 is refused in either position, and utf16_mode keeps the 0x10 of the accepted call
  // before.
  EXPECT_EQ(UcsContextSetMode(&context, 4, 1), kErrBadArgument);
  EXPECT_EQ(UcsContextSetMode(&context, 0, 4), kErrBadArgument);
  EXPECT_EQ(context.utf16_mode, 0x10);
  EXPECT_EQ(UcsContextSetMode(&context, 0, 2), 0);
  EXPECT_EQ(context.utf16_mode, 0x01);
  EXPECT_EQ(context.utf32_mode, 0x11);

  EXPECT_EQ(UcsContextSetOption(&context, 2), kErrBadArgument);
  EXPECT_EQ(context.bom_switching, 1);
  for (const auto function :
       {UcsContextInit, UcsContextSetFlag1, UcsContextSetFlag2, UcsContextClearFlags}) {
    EXPECT_EQ(function(nullptr), kErrBadArgument);
  }
}

TEST(Context, AnEarlyFailureClearsTheRecordButForTheLastCharacter) {
  Context context;
  // This leaves é in the record as the last character, which must outlive the failure that
  // follows.
  Convert(Conversion::kUtf8ToUtf16, &context, "aé");
  uint32_t consumed = 9;
  uint32_t length = 9;
  char buffer[] = "x";
  EXPECT_EQ(orvCesUtf16StrToUtf8Str(&context, nullptr, 0, &consumed, buffer, 2, &length),
            kErrNoSource);
  // One comparison shows all three to be zero; buffer[0] was 'x' and now holds the terminator.
  EXPECT_EQ(consumed | length | buffer[0], 0U);
  EXPECT_EQ(context.record, (UcsErrorRecord{2, 1, 0, 0, U'é', kErrNoSource, 0, 0, 0, 0, 0, 0}));

  EXPECT_EQ(orvCesUtf8StrGetUcs2Len(&context, "a", 0, &consumed, nullptr), kErrBadArgument);
  EXPECT_EQ(orvCesUtf8StrToUcs2Str(&context, "a", 0, &consumed, nullptr, 5, &length), kErrNoBuffer);
  // The record holds the result of the length call; the kErrNoBuffer of the call after it is
  // returned but not recorded.
  EXPECT_EQ(context.record.result, kErrBadArgument);
}

TEST(Binding, ABadCodecLeavesTheContextCleared) {
  const CesCodecDescriptor empty;
  Context context(CesGetAsciiCodec());
  EXPECT_EQ(CesBindCodec(&context, &empty), kErrBadArgument);
  EXPECT_EQ(context.codec, nullptr);
  // A failed bind leaves the limit at 0, not at the 0xFFFFFFFF that a reset gives.
  EXPECT_EQ(context.source_character_limit | context.utf16_mode, 0U);
  EXPECT_EQ(CesBindCodec(nullptr, CesGetAsciiCodec()), kErrBadArgument);
  EXPECT_EQ(CesBindIso2022JpCodec(&context, nullptr), kErrBadArgument);
  EXPECT_EQ(CesBindIso2022JpCodec(&context, CesSetupSJisCodec(&context.descriptor)), kErrNoCodec);
}

TEST(Binding, CodecConvertersNeedAContextAndACodec) {
  for (const Conversion conversion : {Conversion::kCodecToUcs2, Conversion::kUcs2ToCodec,
                                      Conversion::kIso2022ToUcs2, Conversion::kUcs2ToIso2022}) {
    Context unbound;
    EXPECT_EQ(Convert(conversion, nullptr, "ab"), (Result{kErrBadArgument, 0, ""}));
    EXPECT_EQ(Convert(conversion, &unbound, "ab"), (Result{kErrNoCodec, 0, ""}));
  }
}

TEST(Binding, WithoutABufferACodecConversionStillFillsTheRecord) {
  Context context(CesSetupSJisCodec);
  uint32_t consumed = 9;
  uint32_t length = 9;
  // The text is still measured to its end: the leading mark gives nothing, A one byte and あ two,
  // so the record shows あ and a total of 3 while both out-parameters come back as 0.
  EXPECT_EQ(orvCesUcs2StrToSJisStr(&context, u"\uFEFFAあ", 0, &consumed, nullptr, 9, &length),
            kErrNoBuffer);
  EXPECT_EQ(consumed | length, 0U);
  EXPECT_EQ(context.record, (UcsErrorRecord{2, 1, 0, 1, U'あ', kErrNoBuffer, 3, 3, 3, 2, 1, 0}));
}

TEST(Binding, SingleCharactersGoThroughTheBoundCodec) {
  Context context(CesSetupGbCodec);
  context.descriptor.flags |= kGbSupplementaryPlanes;
  uint32_t consumed = 0;
  uint32_t length = 0;
  char16_t units[3] = {};
  char bytes[5] = {};
  // U+10000 does not fit in one UCS-2 unit, whereas the UTF-16 call below writes it as a surrogate
  // pair.
  EXPECT_EQ(CesDecodeUcs2Char(&context, "\x90\x30\x81\x30", 4, &consumed, units), kErrOutOfRange);
  EXPECT_EQ(CesDecodeUtf16Char(&context, "\x90\x30\x81\x30", 4, &consumed, units, 2, &length), 0);
  EXPECT_EQ(units, u"\U00010000"s);
  EXPECT_EQ(CesDecodeUtf8Char(&context, "\xB0\xA1", 2, &consumed, bytes, 4, &length), 0);
  EXPECT_EQ(bytes, "啊"s);
  EXPECT_EQ(CesDecodeChar(&context, "A", 1, &consumed, nullptr), kErrNoBuffer);
  EXPECT_EQ(CesDecodeUcs2Char(&context, "A", 0, &consumed, units), kErrNoSource);

  // U+0080 has a four-byte code here, so a buffer of 3 fails and length reports the 4 bytes
  // needed.
  EXPECT_EQ(CesEncodeUcs2Char(&context, 0x80, bytes, 3, &length), kErrBufferTooSmall);
  EXPECT_EQ(length, 4U);
  // As a plain code value 0x110000 merely lacks a mapping, but UTF-32 ends at 0x10FFFF and calls
  // it malformed.
  EXPECT_EQ(CesEncodeChar(&context, 0x110000, bytes, 4, &length), kErrNoMapping);
  EXPECT_EQ(CesEncodeUtf32Char(&context, 0x110000, bytes, 4, &length), kErrMalformed);
  // The bound context refers to the descriptor, so this change takes effect without binding again.
  context.descriptor.encode = nullptr;
  EXPECT_EQ(CesEncodeChar(&context, 'A', bytes, 4, &length), kErrNoCodec);
}

}  // namespace
}  // namespace orv::charset
