// Any bytes through any converter, with any codec and settings. The input's last bytes choose
// those, and the rest is the text.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "charset/charset.h"
#include "charset/loop/conversion_loop.h"
#include "support/leak_check.h"
#include "support/mime_output.h"
#include "support/require.h"
#include "support/scoped_runtime.h"

namespace orv::fuzz {
namespace {

using namespace charset;

// What the ISO-2022-JP encoder keeps free for its return to US-ASCII.
constexpr uint32_t kUnshiftRoom = 4;

// Joins the two forms of one conversion, one that only measures and one that writes, under common
// signatures. CheckBothForms can then treat the string converters and the dispatcher alike.
struct Conversions {
  using Measure = CesErrorCode(UcsContext*, const char* source, uint32_t source_length,
                               uint32_t* consumed, uint32_t* length);
  using Convert = CesErrorCode(UcsContext*, const char* source, uint32_t source_length,
                               uint32_t* consumed, char* buffer, uint32_t size, uint32_t* length);

  std::function<Measure> measure;  // Without the terminator.
  std::function<Convert> convert;
  CesForm from;
  CesForm to;
  // Applies to source lengths, buffer sizes and output lengths alike, so the three are always in
  // the same measure.
  bool counts_bytes = false;  // Or else units.
  bool unshifts = false;
};

// A block of exactly the text's size, with a terminator only if its length is not passed.
struct Source {
  // Takes all bytes that are left, so every other choice must have been read from the input before
  // a Source is made.
  Source(FuzzedDataProvider& input, CesForm form, bool counts_bytes) {
    const size_t unit = UnitSize(form);
    const bool terminated = input.ConsumeBool();
    std::string text = input.ConsumeRemainingBytesAsString();
    // Only a source whose length is passed in bytes may end inside a unit. Otherwise 7 bytes of a
    // two-byte form are cut to 6, so that the terminator lies on a unit boundary.
    if (terminated || !counts_bytes) text.resize(text.size() / unit * unit);
    available = counts_bytes ? text.size() : text.size() / unit;
    // A length of 0 tells the converter to look for the terminator. An empty text has that length
    // as well, which is why the next line tests the length and not `terminated`.
    length = terminated ? 0 : available;
    if (length == 0) text.append(unit, '\0');
    // A vector holds no byte beyond the text, unlike a string, which would hide a read past the
    // end behind its own terminator.
    block = {text.begin(), text.end()};
  }

  std::vector<char> block;
  uint32_t available;
  uint32_t length;
};

// The multi-byte setups are handed the caller's storage, so callers keep it beside the context for
// as long as they convert.
void BindAnyCodec(FuzzedDataProvider& input, UcsContext& context, CesCodecDescriptor& storage) {
  if (input.ConsumeBool()) {
    CesBindSbcsCodec(&context, input.PickValueInArray({CesGetAsciiCodec, CesGetIso8859_3Codec,
                                                       CesGetIso8859_7Codec, CesGetCp1252Codec})());
  } else {
    CesBindCodec(&context,
                 input.PickValueInArray({CesSetupSJisCodec, CesSetupGbCodec, CesSetupBig5Codec,
                                         CesSetupMbcsCodec})(&storage));
  }
}

void ChooseSettings(FuzzedDataProvider& input, UcsContext& context) {
  // Keeps the low two bits of each group of four: 0xABCD becomes 0x2301.
  constexpr uint16_t kPolicyMask = 0x3333;
  const auto any_mode = [&] { return ModeByte(input.ConsumeBool(), input.ConsumeBool()); };
  const auto any_limit = [&] {
    // Either a limit from 0 to 255, small enough to be met by short inputs, or none.
    return input.ConsumeBool() ? input.ConsumeIntegral<uint8_t>() : kNoLimit;
  };
  // The order of these reads decides which input byte sets what. Changing it gives a new meaning
  // to inputs that were saved earlier.
  CesSetReplacement(&context, input.PickValueInArray({U'?', U'\u3013'}));
  context.policy = input.ConsumeIntegral<uint16_t>() & kPolicyMask;
  context.stream_flags = input.ConsumeIntegral<uint8_t>() & (kContinuation | kMoreFollows);
  context.bom_mode = input.PickValueInArray(
      {BomMode::kConvert, BomMode::kDropAll, BomMode::kDropFirst, BomMode::kEnsureFirst});
  context.bom_switching = input.ConsumeBool();
  context.iso2022jp_option = input.ConsumeBool();
  context.utf16_mode = any_mode();
  context.utf32_mode = any_mode();
  context.source_character_limit = any_limit();
  context.output_character_limit = any_limit();
}

struct Converted {
  CesErrorCode code = 0;
  uint32_t consumed = 0;
  uint32_t length = 0;
  std::string bytes;
};

// The buffer holds `room` and a terminator.
Converted Convert(const Conversions& forms, UcsContext context, const Source& source,
                  uint32_t room) {
  const uint32_t unit = UnitSize(forms.to);
  const uint32_t scale = forms.counts_bytes ? 1 : unit;
  // With room for 5 units of two bytes this makes 12 bytes, passed on as 6 units. When bytes are
  // counted, room for 5 makes 7 bytes, passed on as 7. The filler is not zero, so a terminator
  // that was never written is noticed.
  std::vector<char> buffer(room * scale + unit, '#');
  Converted out;
  // The context is this function's own copy, so what the conversion changes in it does not reach
  // the next one.
  out.code = forms.convert(&context, source.block.data(), source.length, &out.consumed,
                           buffer.data(), buffer.size() / scale, &out.length);
  // Must precede the view below, which relies on the length to stay inside the buffer.
  Require(out.consumed <= source.available && out.length <= room, "counts stay within buffers");
  const std::string_view written(buffer.data(), out.length * scale + unit);
  Require(written.ends_with(std::string(unit, '\0')), "the output is terminated");
  out.bytes = written.substr(0, out.length * scale);
  return out;
}

// Measures first, converts with just enough room, and then converts again with too little. Errors
// in the text are accepted, as long as both forms report the same ones at the same place.
void CheckBothForms(FuzzedDataProvider& input, const Conversions& forms,
                    const UcsContext& context) {
  // Read before the Source is made, because that uses up the input.
  const auto shortage = input.ConsumeIntegral<uint16_t>();
  const Source source(input, forms.from, forms.counts_bytes);
  // Measuring may change the context, and the conversions below must start from the original
  // state.
  UcsContext copy = context;
  uint32_t consumed = 0;
  uint32_t length = 0;
  const CesErrorCode code =
      forms.measure(&copy, source.block.data(), source.length, &consumed, &length);

  const Converted whole =
      Convert(forms, context, source, length + (forms.unshifts ? kUnshiftRoom : 0));
  Require(whole.code == code && whole.consumed == consumed && whole.length == length,
          "the length form agrees with the converting form");
  // There is nothing to cut from an empty output, and the remainder below would divide by zero.
  if (length == 0) return;
  // Gives a room from 0 to length - 1. For a length of 10 and a shortage of 23 it is 10 - 1 - 3 =
  // 6.
  const Converted cut = Convert(forms, context, source, length - 1 - shortage % length);
  Require(cut.code != 0, "a cut output is no success");
  // An encoder that returns to US-ASCII at the end may do so at the cut as well, so its shorter
  // output need not be a prefix of the whole.
  Require(forms.unshifts || whole.bytes.starts_with(cut.bytes), "a cut output begins the whole");
}

Conversion StartAnyConversion(FuzzedDataProvider& input, UcsContext& context,
                              CesCodecDescriptor& storage) {
  const auto conversion =
      Conversion{input.ConsumeIntegralInRange<uint8_t>(0, kConversionCount - 1)};
  // The two ISO-2022 conversions get the codec made for them; the others work with whichever codec
  // the input picks.
  if (conversion == Conversion::kUcs2ToIso2022 || conversion == Conversion::kIso2022ToUcs2) {
    CesBindIso2022JpCodec(&context, CesSetupIso2022JpCodec(&storage));
  } else {
    BindAnyCodec(input, context, storage);
  }
  ChooseSettings(input, context);
  return conversion;
}

void CheckStringConverter(FuzzedDataProvider& input) {
  UcsContext context;
  CesCodecDescriptor storage;
  const Conversion conversion = StartAnyConversion(input, context, storage);
  // Binding the conversion as first argument leaves the signatures that Conversions asks for. Byte
  // counting stays off, so lengths here are in units.
  const Conversions forms = {.measure = std::bind_front(MeasureString, conversion),
                             .convert = std::bind_front(ConvertString, conversion),
                             .from = ConverterOf(conversion).reader.form,
                             .to = ConverterOf(conversion).writer.form,
                             .unshifts = conversion == Conversion::kUcs2ToIso2022};
  CheckBothForms(input, forms, context);
}

void CheckDispatcher(FuzzedDataProvider& input) {
  using enum CesForm;
  UcsContext context;
  CesCodecDescriptor storage;
  BindAnyCodec(input, context, storage);
  ChooseSettings(input, context);
  const CesForm form = input.PickValueInArray(
      {kUtf8, kUtf16, kUtf16Be, kUtf16Le, kUcs2, kUtf32, kUtf32Be, kUtf32Le, kUcs4});
  // Both pairs are built, and the input picks one below. They mirror each other: the chosen
  // Unicode form is the source of one and the target of the other, with the codec on the opposite
  // side.
  const Conversions encoding = {
      [=](auto* c, auto... rest) { return orvCesUnicodeStrGetMbcsLen(c, form, rest...); },
      [=](auto* c, auto... rest) { return orvCesUnicodeStrToMbcsStr(c, form, rest...); }, form,
      kCodec, true};
  const Conversions decoding = {
      [=](auto* c, auto* source, auto size, auto* consumed, auto* length) {
        // This length includes the terminator, which `measure` must leave out. Two characters in a
        // two-byte form are reported as 6 bytes and passed on as 4.
        const auto code = orvCesMbcsStrGetUnicodeLen(c, source, size, consumed, form, length);
        *length -= UnitSize(form);
        return code;
      },
      [=](auto* c, auto* source, auto size, auto* consumed, auto... rest) {
        return orvCesMbcsStrToUnicodeStr(c, source, size, consumed, form, rest...);
      },
      kCodec, form, true};
  CheckBothForms(input, input.ConsumeBool() ? encoding : decoding, context);
}

// Converts the same source twice, once with the converter's `run` and once without it, and
// compares everything that a caller could observe.
void CheckRuns(FuzzedDataProvider& input) {
  UcsContext context;
  CesCodecDescriptor storage;
  Converter converter = ConverterOf(StartAnyConversion(input, context, storage));
  // From 1 to 256 units, so that the output often fills up in the middle of a run.
  const uint32_t room = input.ConsumeIntegral<uint8_t>() + 1;
  const Source source(input, converter.reader.form, false);
  const auto effects = [&] {
    // Each pass needs a fresh context, since the codec state left by the first would change the
    // second.
    UcsContext copy = context;
    UcsErrorRecord record = {};
    copy.error_record = &record;
    // Starts as zeros, so the whole buffer can be compared, including what lies beyond the output.
    std::vector<uint8_t> buffer(room * UnitSize(converter.writer.form));
    const auto* bytes = reinterpret_cast<const uint8_t*>(source.block.data());
    const Outcome outcome =
        RunConversionLoop(converter, copy, {bytes, source.length, buffer.data(), room});
    return std::tuple(outcome.code, outcome.consumed, outcome.length, buffer, record,
                      copy.codec_state);
  };
  const auto with_runs = effects();
  // Takes the shortcut away, so the first pass must already be done at this point.
  converter.run = nullptr;
  Require(effects() == with_runs, "runs give what single characters give");
}

void CheckMailConversion(FuzzedDataProvider& input) {
  // Built before the leak check starts, so that what lasts from run to run falls outside it. The
  // other checks need no runtime.
  static const test::ScopedRuntime runtime;
  const LeakCheck leak_check;
  const auto other =
      mime::MimeCharset{input.ConsumeIntegralInRange<uint8_t>(0, mime::kCharsetCp932)};
  // One side is always UCS-2; the input picks the other charset and the direction.
  const auto [from, to] = input.ConsumeBool() ? std::pair(other, mime::kCharsetUcs2)
                                              : std::pair(mime::kCharsetUcs2, other);
  const auto shortage = input.ConsumeIntegral<uint16_t>();
  const std::vector<char> text = input.ConsumeRemainingBytes<char>();
  const mime::MimeData source = mime::MemorySource(text.data(), text.size(), from);
  MeasureAndWrite(
      [&source, charset = to](mime::MimeData* out) {
        // The output descriptor comes from the helper, so the target charset has to be set in it
        // at each call.
        out->charset = charset;
        return mime::mimeCctConvert(out, &source);
      },
      shortage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // Picks one check and calls it at once with the rest of the input.
  input.PickValueInArray({CheckStringConverter, CheckDispatcher, CheckRuns, CheckMailConversion})(
      input);
  return 0;
}

}  // namespace orv::fuzz
