#include "mime/text/converter.h"

#include "charset/charset.h"
#include "mime/log.h"
#include "mime/result.h"
#include "mime/text/modified_utf7.h"

namespace orv::mime {
namespace {

using charset::CesCodecDescriptor;
using charset::Conversion;
using charset::UcsContext;

// Starts `context` for one charset, with `storage` for a codec that needs it.
using Binder = void (*)(UcsContext* context, CesCodecDescriptor* storage);

void BindNothing(UcsContext* context, CesCodecDescriptor* /*storage*/) {
  charset::UcsContextInit(context);
}

template <auto& kSetUp, auto& kBind>
void Bind(UcsContext* context, CesCodecDescriptor* storage) {
  kBind(context, kSetUp(storage));
}

template <auto& kGetCodec>
void BindSbcs(UcsContext* context, CesCodecDescriptor* /*storage*/) {
  charset::CesBindSbcsCodec(context, kGetCodec());
}

// A pair of string converters, with what is logged when they fail.
struct Converters {
  Conversion conversion;
  const char* length_failure;
  const char* convert_failure;
};

constexpr Converters kToUtf8 = {Conversion::kUcs2ToUtf8,
                                "orvCesUcs2StrGetUtf8Len() error : ret 0x%08x",
                                "orvCesUcs2StrToUtf8Str() error : ret 0x%08x"};
constexpr Converters kToSJis = {Conversion::kUcs2ToCodec,
                                "orvCesUcs2StrGetSJisLen() error : ret 0x%08x",
                                "orvCesUcs2StrToSJisStr() error : ret 0x%08x"};
constexpr Converters kToIso2022 = {Conversion::kUcs2ToIso2022,
                                   "orvCesUcs2StrGetIso2022JpLen() error : ret 0x%08x",
                                   "orvCesUcs2StrToIso2022JpStr() error : ret 0x%08x"};
constexpr Converters kToSbcs = {Conversion::kUcs2ToCodec,
                                "orvCesUcs2StrGetSbcsLen() error : ret 0x%08x",
                                "orvCesUcs2StrToSbcsStr() error : ret 0x%08x"};
constexpr Converters kFromUtf8 = {Conversion::kUtf8ToUcs2,
                                  "orvCesUtf8StrGetUcs2Len() error : ret 0x%08x",
                                  "orvCesUtf8StrToUcs2Str() error : ret 0x%08x"};
constexpr Converters kFromIso2022 = {Conversion::kIso2022ToUcs2,
                                     "orvCesIso2022StrGetUcs2Len() error : ret 0x%08x",
                                     "orvCesIso2022StrToUcs2Str() error : ret 0x%08x"};
constexpr Converters kFromSJis = {Conversion::kCodecToUcs2,
                                  "orvCesSJisStrGetUcs2Len() error : ret 0x%08x",
                                  "orvCesSJisStrToUcs2Str() error : ret 0x%08x"};
constexpr Converters kFromSbcs = {Conversion::kCodecToUcs2,
                                  "orvCesSbcsStrGetUcs2Len() error : ret 0x%08x",
                                  "orvCesSbcsStrToUcs2Str() error : ret 0x%08x"};
constexpr Converters kFromMbcs = {Conversion::kCodecToUcs2,
                                  "orvCesMbcsStrGetUcs2Len() error : ret 0x%08x",
                                  "orvCesMbcsStrToUcs2Str() error : ret 0x%08x"};
constexpr Converters kFromGb = {Conversion::kCodecToUcs2,
                                "orvCesGbStrGetUcs2Len() error : ret 0x%08x",
                                "orvCesGbStrToUcs2Str() error : ret 0x%08x"};
constexpr Converters kFromBig5 = {Conversion::kCodecToUcs2,
                                  "orvCesBig5StrGetUcs2Len() error : ret 0x%08x",
                                  "orvCesBig5StrToUcs2Str() error : ret 0x%08x"};

struct CodecRow {
  MimeCharset code;
  Binder bind;
  const Converters* to_ucs2;
  const Converters* from_ucs2 = nullptr;
};

constexpr Binder kBindSJis = Bind<charset::CesSetupSJisCodec, charset::CesBindSJisCodec>;
constexpr Binder kBindEucKr = Bind<charset::CesSetupMbcsCodec, charset::CesBindMbcsCodec>;

constexpr CodecRow kCodecs[] = {
    {kCharsetUtf8, BindNothing, &kFromUtf8, &kToUtf8},
    {kCharsetIso2022Jp, Bind<charset::CesSetupIso2022JpCodec, charset::CesBindIso2022JpCodec>,
     &kFromIso2022, &kToIso2022},
    {kCharsetShiftJis, kBindSJis, &kFromSJis, &kToSJis},
    {kCharsetUsAscii, BindSbcs<charset::CesGetAsciiCodec>, &kFromSbcs, &kToSbcs},
    {kCharsetIso8859_1, BindSbcs<charset::CesGetIso8859_1Codec>, &kFromSbcs, &kToSbcs},
    {kCharsetIso8859_2, BindSbcs<charset::CesGetIso8859_2Codec>, &kFromSbcs},
    {kCharsetIso8859_3, BindSbcs<charset::CesGetIso8859_3Codec>, &kFromSbcs},
    {kCharsetIso8859_4, BindSbcs<charset::CesGetIso8859_4Codec>, &kFromSbcs},
    {kCharsetIso8859_5, BindSbcs<charset::CesGetIso8859_5Codec>, &kFromSbcs},
    {kCharsetIso8859_6, BindSbcs<charset::CesGetIso8859_6Codec>, &kFromSbcs},
    {kCharsetIso8859_7, BindSbcs<charset::CesGetIso8859_7Codec>, &kFromSbcs},
    {kCharsetIso8859_8, BindSbcs<charset::CesGetIso8859_8Codec>, &kFromSbcs},
    {kCharsetIso8859_9, BindSbcs<charset::CesGetIso8859_9Codec>, &kFromSbcs},
    {kCharsetIso8859_10, BindSbcs<charset::CesGetIso8859_10Codec>, &kFromSbcs},
    {kCharsetWindows1251, BindSbcs<charset::CesGetCp1251Codec>, &kFromSbcs},
    {kCharsetWindows1252, BindSbcs<charset::CesGetCp1252Codec>, &kFromSbcs},
    {kCharsetEucKr, kBindEucKr, &kFromMbcs},
    {kCharsetKsC5601, kBindEucKr, &kFromMbcs},
    {kCharsetGb2312, Bind<charset::CesSetupGbCodec, charset::CesBindGbCodec>, &kFromGb},
    {kCharsetBig5, Bind<charset::CesSetupBig5Codec, charset::CesBindBig5Codec>, &kFromBig5},
    {kCharsetCp932, kBindSJis, &kFromSJis},
};

// Binding starts a context afresh, so the stream's state travels in and out of one of our own.
void CopyStreamState(const UcsContext& from, UcsContext& to) {
  to.stream_flags = from.stream_flags;
  to.codec_state = from.codec_state;
}

ConversionOutcome RunCodec(Binder bind, const Converters& converters, const MimeData& dst,
                           std::string_view text, MimeCharset from, UcsContext& stream) {
  CesCodecDescriptor storage;
  UcsContext context;
  bind(&context, &storage);
  CopyStreamState(stream, context);

  const uint32_t units = text.size() / UnitSize(from);
  // With a length of 0 the converter would look for a terminator.
  const void* source = units == 0 ? static_cast<const void*>(u"") : text.data();
  const bool measuring = dst.location != MIME_DATA_MEMORY;
  ConversionOutcome outcome;
  outcome.state = measuring ? charset::MeasureString(converters.conversion, &context, source, units,
                                                     &outcome.consumed, &outcome.size)
                            : charset::ConvertString(
                                  converters.conversion, &context, source, units, &outcome.consumed,
                                  dst.bytes(), dst.capacity / UnitSize(dst.charset), &outcome.size);
  outcome.size *= UnitSize(dst.charset);
  if (outcome.state != 0) {
    LogWarning(measuring ? converters.length_failure : converters.convert_failure, outcome.state);
  }
  CopyStreamState(context, stream);
  return outcome;
}

}  // namespace

ConversionOutcome RunConverter(const MimeData& dst, std::string_view text, MimeCharset from,
                               UcsContext& stream) {
  const MimeCharset to = dst.charset;
  if (from == kCharsetUcs2 && to == kCharsetModifiedUtf7) return EncodeModifiedUtf7(dst, text);
  if (from == kCharsetModifiedUtf7 && to == kCharsetUcs2) return DecodeModifiedUtf7(dst, text);
  for (const CodecRow& row : kCodecs) {
    const Converters* converters = nullptr;
    if (from == row.code && to == kCharsetUcs2) converters = row.to_ucs2;
    if (from == kCharsetUcs2 && to == row.code) converters = row.from_ucs2;
    if (converters != nullptr) return RunCodec(row.bind, *converters, dst, text, from, stream);
  }
  return {
      Fail(kCct, kErrUnsupported, "mimeCctEncode : character type invalid( %d -> %d)", from, to)};
}

}  // namespace orv::mime
