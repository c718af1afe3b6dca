// What holds for every converter, on well-formed text and on damaged text.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "charset/loop/conversion_loop.h"
#include "conversion.h"
#include "support/iconv_reference.h"

namespace orv::charset {
namespace {

using enum Conversion;

struct Sample {
  Conversion conversion;
  std::string source;
  std::string output;
  Context::SetUp set_up = nullptr;

  // A context carries state from call to call, so the tests start from a new one. Without a set-up
  // function it has the CP1252 codec, also for the conversions between Unicode forms.
  std::unique_ptr<Context> NewContext() const {
    if (set_up != nullptr) return std::make_unique<Context>(set_up);
    return std::make_unique<Context>(CesGetCp1252Codec());
  }
};

// Has iconv encode a text twice, in the charset of the source and in that of the output, so the
// expected bytes do not come from the code under test. The text must therefore exist in both
// charsets.
std::vector<Sample> Samples() {
  std::vector<Sample> samples;
  const auto add = [&](Conversion conversion, const std::string& text, const char* from,
                       const char* to, Context::SetUp set_up = nullptr) {
    samples.push_back({conversion, test::IconvReference("UTF-8", from)(text).value(),
                       test::IconvReference("UTF-8", to)(text).value(), set_up});
  };
  const std::string bmp = "A rather long line of ASCII, é Привет \uFEFF日本語のテキスト\r\n€";
  const std::string japanese = "こんにちは、a longer stretch of ASCII 世界\r\n漢字";
  // In GB18030 the ASCII takes one byte, ß and U+3400 take four and the other characters two, so
  // cuts fall inside characters of both longer lengths.
  const std::string chinese = "你好，a longer stretch of ASCII ß€\u3400世界";
  // The emoji needs a surrogate pair, which UCS-2 does not have, so it is added for the UTF forms
  // alone.
  add(kUtf8ToUtf16, bmp + "😀!", "UTF-8", "UTF-16LE");
  add(kUtf8ToUcs2, bmp, "UTF-8", "UCS-2LE");
  add(kUtf16ToUtf8, bmp + "😀!", "UTF-16LE", "UTF-8");
  add(kUtf16ToUtf8, "\uFEFF" + bmp + "😀!", "UTF-16BE", "UTF-8");
  add(kUtf16ToUcs2, "\uFEFF" + bmp, "UTF-16BE", "UCS-2LE");
  add(kUcs2ToUtf8, bmp, "UCS-2LE", "UTF-8");
  add(kUcs2ToUtf16, bmp, "UCS-2LE", "UTF-16LE");
  add(kIso2022ToUcs2, japanese, "ISO-2022-JP", "UCS-2LE", CesSetupIso2022JpCodec);
  add(kUcs2ToIso2022, japanese, "UCS-2LE", "ISO-2022-JP", CesSetupIso2022JpCodec);
  add(kCodecToUcs2, "Déjà vu, “quoted” for 5 €", "CP1252", "UCS-2LE");
  add(kCodecToUcs2, japanese + "ｶﾅ", "CP932", "UCS-2LE", CesSetupSJisCodec);
  add(kCodecToUcs2, "안녕하세요, some ASCII 世界", "EUC-KR", "UCS-2LE", CesSetupMbcsCodec);
  add(kCodecToUcs2, "你好，some more ASCII 許功蓋", "CP950", "UCS-2LE", CesSetupBig5Codec);
  const std::tuple<Conversion, Conversion, const char*> kForms[] = {
      {kCodecToUcs2, kUcs2ToCodec, "UCS-2LE"},    {kCodecToUcs4, kUcs4ToCodec, "UCS-4LE"},
      {kCodecToUtf16, kUtf16ToCodec, "UTF-16LE"}, {kCodecToUtf32, kUtf32ToCodec, "UTF-32LE"},
      {kCodecToUtf8, kUtf8ToCodec, "UTF-8"},
  };
  for (const auto& [decoding, encoding, form] : kForms) {
    add(decoding, chinese, "GB18030", form, CesSetupGbCodec);
    add(encoding, chinese, form, "GB18030", CesSetupGbCodec);
  }
  return samples;
}

// Feeds the source in pieces, as a stream would. What a call leaves unconsumed stays in `pending`
// and goes before the next piece: if the first byte of a three-byte character is left over, the
// call must answer kErrTruncated, and the byte is tried again with those that follow.
std::string ConvertInPieces(const Sample& sample, size_t first_size, size_t later_size) {
  const auto context = sample.NewContext();
  UcsContextSetFlag2(context.get());
  std::string output;
  std::string pending;
  for (size_t at = 0, size = first_size; at < sample.source.size(); at += size, size = later_size) {
    const bool last = at + size >= sample.source.size();
    // Cleared before the last call, so that the end of this piece counts as the end of the text.
    if (last) context->stream_flags &= ~kMoreFollows;
    pending += sample.source.substr(at, size);
    const Result result = Convert(sample.conversion, context.get(), pending);
    pending.erase(0, result.consumed * SourceUnit(sample.conversion));
    EXPECT_EQ(result.code, pending.empty() || last ? 0 : kErrTruncated);
    output += result.output;
  }
  return output;
}

TEST(AnyInput, TextCutAtAnyUnitConvertsAsInOneCall) {
  for (const Sample& sample : Samples()) {
    const size_t unit = SourceUnit(sample.conversion);
    EXPECT_EQ(ConvertInPieces(sample, unit, unit), sample.output);
    // Two pieces, cut at each unit boundary in turn; the last cut leaves nothing for a second
    // piece.
    for (size_t cut = unit; cut <= sample.source.size(); cut += unit) {
      ASSERT_EQ(ConvertInPieces(sample, cut, sample.source.size()), sample.output) << cut;
    }
  }
}

TEST(AnyInput, TheMeasuredLengthIsJustEnough) {
  for (const Sample& sample : Samples()) {
    const auto context = sample.NewContext();
    // The '#' moves the text one byte from the start of the storage, and the four zeros end it in
    // units of up to four bytes, as a length of 0 needs.
    const std::string unaligned = "#" + sample.source + std::string(4, '\0');
    uint32_t length = 0;
    ASSERT_EQ(MeasureString(sample.conversion, context.get(), &unaligned[1], 0, nullptr, &length),
              0);
    const auto convert = [&](uint32_t room) {
      return Convert(sample.conversion, context.get(), sample.source, {.room = room});
    };
    EXPECT_EQ(convert(length).output, sample.output);
    for (uint32_t room = 0; room < length; ++room) {
      ASSERT_EQ(convert(room).code, kErrBufferTooSmall);
      ASSERT_EQ(context->record.output_units, length);
    }
  }
}

std::string Damage(std::string text, size_t unit, std::mt19937& random) {
  // The suffix makes a string of the whole literal; as a plain pointer it would end at its first
  // byte, which is zero.
  const std::string kTelling = "\x00\x0E\x0F\x1B\x30\x7F\x80\x81\xA0\xC0\xD8\xDC\xE0\xED\xFE\xFF"s;
  for (uint32_t faults = random() % 4; faults != 0; --faults) {
    text[random() % text.size()] = random() % 2 ? kTelling[random() % kTelling.size()] : random();
  }
  // Keeps at least one unit and cuts between units: 10 bytes in units of 2 become 2, 4, 6, 8 or
  // 10.
  if (random() % 2) text.resize((1 + random() % (text.size() / unit)) * unit);
  return text;
}

void ChooseSettings(Context& context, std::mt19937& random) {
  CesSetReplacement(&context, '?');
  context.policy = random() % 2 ? random() & 0x3333 : 0x3333;
  context.bom_mode = static_cast<BomMode>(random() % 4);
  context.iso2022jp_option = random() % 2;
  if (random() % 4 == 0) context.utf16_mode = random() & 0x11;
  if (random() % 4 == 0) context.source_character_limit = random() % 50;
  if (random() % 4 == 0) context.output_character_limit = random() % 50;
}

// All that a call leaves behind.
auto Effects(const Converter& converter, UcsContext context, Request request, bool measure) {
  UcsErrorRecord record = {};
  context.error_record = &record;
  // Holds exactly the room that the request states. With no room it still gets one byte, because
  // data() must not be null here: a null output asks for measuring.
  std::vector<uint8_t> buffer(request.room * UnitSize(converter.writer.form) + (request.room == 0));
  request.output = measure ? nullptr : buffer.data();
  if (measure) request.room = 0;
  const Outcome outcome = RunConversionLoop(converter, context, request);
  return std::tuple(outcome.code, outcome.consumed, outcome.length, buffer, record,
                    context.codec_state, context.handler_state.byte_order_state);
}

TEST(AnyInput, DamagedTextStaysInBoundsAndRunsChangeNothing) {
  // The fixed seed gives the same cases in each run; a draw added or removed changes those after
  // it.
  std::mt19937 random(1);
  for (const Sample& sample : Samples()) {
    const Converter& converter = ConverterOf(sample.conversion);
    Converter plain = converter;
    // Now the two converters differ in `run` alone, so a difference in their effects points to it.
    plain.run = nullptr;
    const size_t unit = SourceUnit(sample.conversion);
    for (int round = 0; round < 1500; ++round) {
      const auto context = sample.NewContext();
      ChooseSettings(*context, random);
      std::string text = Damage(sample.source, unit, random);
      const uint32_t length = random() % 2 ? text.size() / unit : 0;
      if (length == 0) text.append(unit, '\0');
      // A copy of just this size, so that a read past the end of the text leaves the vector's
      // elements.
      const std::vector<uint8_t> block(text.begin(), text.end());
      const Request request = {block.data(), length, nullptr, uint32_t(random() % 120)};
      const bool measure = random() % 4 == 0;
      ASSERT_EQ(Effects(converter, *context, request, measure),
                Effects(plain, *context, request, measure))
          << testing::PrintToString(text);
    }
  }
}

}  // namespace
}  // namespace orv::charset
