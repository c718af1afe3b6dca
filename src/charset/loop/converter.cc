/*
 * Holds the table of converters, each a reader paired with a writer and sometimes a faster run
 * over plain text. A reader decodes one token and reports trouble in its code, while a writer
 * encodes one character for the target in the stream. Byte order is changed here only by a mark,
 * and shift state only by the ISO 2022 functions. ConverterOf looks a pair up by its conversion,
 * so the table has to keep the order of the enumeration.
 */
#include "charset/loop/converter.h"

#include <array>

#include "charset/binding.h"
#include "charset/loop/iso2022.h"
#include "charset/loop/utf8_runs.h"
#include "charset/unicode_forms.h"

namespace orv::charset {
namespace {

// Turns the byte order round if `decoded` is the mark as the other order spells it.
Token FollowMark(Stream& stream, Decoded decoded, char32_t swapped_mark) {
  // In a little-endian stream the bytes FE FF load as 0xFFFE. With switching on, the stream
  // becomes big-endian and the character is reported as U+FEFF. The position isn't looked at, so
  // this can happen in the middle of a text too.
  if (decoded.character == swapped_mark && stream.context->bom_switching != 0) {
    stream.little_endian = !stream.little_endian;
    decoded.character = kByteOrderMark;
  }
  return {decoded};
}

Token ReadUtf8(Stream& /*stream*/, const uint8_t* source, uint32_t available) {
  return {DecodeUtf8(source, available)};
}

Token ReadUtf16(Stream& stream, const uint8_t* source, uint32_t available) {
  return FollowMark(stream, DecodeUtf16(source, available, stream.little_endian),
                    kSwappedUtf16Mark);
}

Token ReadUtf32(Stream& stream, const uint8_t* source, uint32_t /*available*/) {
  const auto unit = LoadUnit<char32_t>(source);
  const char32_t value = stream.little_endian ? unit : __builtin_bswap32(unit);
  // The mark goes first: read in the wrong order it is 0xFFFE0000, which the range check below
  // would call malformed.
  Token token = FollowMark(stream, {0, value, 1}, kSwappedUtf32Mark);
  if (token.character > kMaxUnicode) token.code = kErrMalformed;
  return token;
}

// Takes each unit in host order as a character of its own, surrogates included. Judging the value
// is left to the writer.
template <typename Unit>
Token ReadUnit(Stream& /*stream*/, const uint8_t* source, uint32_t /*available*/) {
  return {{0, LoadUnit<Unit>(source), 1}};
}

Token ReadCodec(Stream& stream, const uint8_t* source, uint32_t available) {
  Token token;
  token.code = CesDecodeChar(stream.context, reinterpret_cast<const char*>(source), available,
                             &token.length, &token.character);
  return token;
}

Run DecodeCodecRun(Stream& stream, const uint8_t* source, uint32_t length, uint8_t* output) {
  const CesCodec* codec = stream.context->codec;
  // An empty run consumes nothing, so the loop falls back to ReadCodec, which reports a missing
  // codec through its code.
  if (codec == nullptr || codec->decode == nullptr || codec->decode_run == nullptr) return {};
  return codec->decode_run(*codec, source, length, output);
}

Encoded WriteUnicode(Stream& stream, char32_t character) {
  // Uses the target and not the form of the writer, because only the target names the byte order.
  return EncodeUnicode(stream.target, character);
}

Encoded WriteCodec(Stream& stream, char32_t character) {
  Encoded encoded;
  encoded.code =
      CesEncodeChar(stream.context, character, reinterpret_cast<char*>(encoded.bytes.data()),
                    encoded.bytes.size(), &encoded.size);
  // A failure gives back the code alone. The loop takes the size as bytes that a handler may keep,
  // so nothing half-written may remain in it.
  return encoded.code == 0 ? encoded : Encoded{encoded.code};
}

// The lookahead covers the longest single character, such as 2 units for a surrogate pair in
// UTF-16.
constexpr Reader kFromUtf8 = {CesForm::kUtf8, kMaxUtf8Length, ReadUtf8};
constexpr Reader kFromUtf16 = {CesForm::kUtf16, 2, ReadUtf16};
constexpr Reader kFromUcs2 = {CesForm::kUcs2, 1, ReadUnit<char16_t>};
constexpr Reader kFromUtf32 = {CesForm::kUtf32, 1, ReadUtf32};
constexpr Reader kFromUcs4 = {CesForm::kUcs4, 1, ReadUnit<char32_t>};
constexpr Reader kFromCodec = {CesForm::kCodec, sizeof(CodecBytes), ReadCodec};
// An escape sequence can have any length.
constexpr Reader kFromIso2022 = {CesForm::kCodec, kNoLimit, ReadIso2022};
constexpr Reader kFromUcs2WithEscapes = {CesForm::kUcs2, kNoLimit, ReadUcs2WithEscapes};

constexpr Writer kToUtf8 = {CesForm::kUtf8, WriteUnicode};
constexpr Writer kToUtf16 = {CesForm::kUtf16, WriteUnicode};
constexpr Writer kToUcs2 = {CesForm::kUcs2, WriteUnicode};
constexpr Writer kToUtf32 = {CesForm::kUtf32, WriteUnicode};
constexpr Writer kToUcs4 = {CesForm::kUcs4, WriteUnicode};
constexpr Writer kToCodec = {CesForm::kCodec, WriteCodec};
// The only writer with a shift state to return from; closing the output costs nothing for the
// others.
constexpr Writer kToIso2022 = {CesForm::kCodec, WriteIso2022, UnshiftIso2022};

// An entry without a run goes token by token. A run that can give more units than it takes must
// state its expansion, as the loop sizes its input by it.
constexpr std::array<Converter, kConversionCount> kConverters = {{
    {Conversion::kUtf16ToUtf8, kFromUtf16, kToUtf8, EncodeUtf8Run, kMaxUtf8BytesPerUnit},
    {Conversion::kUtf8ToUtf16, kFromUtf8, kToUtf16, DecodeUtf8Run},
    {Conversion::kUcs2ToUtf16, kFromUcs2, kToUtf16},
    {Conversion::kUcs2ToUtf8, kFromUcs2, kToUtf8, EncodeUtf8Run, kMaxUtf8BytesPerUnit},
    {Conversion::kUtf16ToUcs2, kFromUtf16, kToUcs2},
    {Conversion::kUtf8ToUcs2, kFromUtf8, kToUcs2, DecodeUtf8Run},
    {Conversion::kUcs2ToCodec, kFromUcs2, kToCodec},
    {Conversion::kUcs4ToCodec, kFromUcs4, kToCodec},
    {Conversion::kUtf16ToCodec, kFromUtf16, kToCodec},
    {Conversion::kUtf32ToCodec, kFromUtf32, kToCodec},
    {Conversion::kUtf8ToCodec, kFromUtf8, kToCodec},
    {Conversion::kCodecToUcs2, kFromCodec, kToUcs2, DecodeCodecRun},
    {Conversion::kCodecToUcs4, kFromCodec, kToUcs4},
    {Conversion::kCodecToUtf16, kFromCodec, kToUtf16, DecodeCodecRun},
    {Conversion::kCodecToUtf32, kFromCodec, kToUtf32},
    {Conversion::kCodecToUtf8, kFromCodec, kToUtf8},
    {Conversion::kUcs2ToIso2022, kFromUcs2WithEscapes, kToIso2022},
    {Conversion::kIso2022ToUcs2, kFromIso2022, kToUcs2, DecodeIso2022Run},
}};

// Catches a missing, doubled or misplaced entry when compiling, as the lookup itself compares
// nothing.
constexpr bool IsIndexedByConversion() {
  for (size_t i = 0; i < kConverters.size(); ++i) {
    if (static_cast<size_t>(kConverters[i].conversion) != i) return false;
  }
  return true;
}
static_assert(IsIndexedByConversion());

}  // namespace

// The conversion must be one of the enumerated values. The reference stays valid for the whole
// program.
const Converter& ConverterOf(Conversion conversion) {
  return kConverters[static_cast<size_t>(conversion)];
}

}  // namespace orv::charset
