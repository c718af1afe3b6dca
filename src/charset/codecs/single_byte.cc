/*
 * Decodes and encodes character sets of one byte per character, each described by a table with one
 * entry per byte. Decoding indexes the table, and encoding searches it for the character, so no
 * reverse table is needed. Record joins a table with the shared operations, and the getters return
 * pointers to these constant records.
 */
#include "charset/codecs/single_byte.h"

#include <algorithm>

#include "charset/codecs/byte_codec.h"
#include "charset/codecs/operations.h"

namespace orv::charset {
namespace {

// What a record without a table stands for: each byte is the character of its value.
constexpr tables::ByteTable kIdentity = [] {
  tables::ByteTable table = {};
  for (size_t byte = 0; byte < table.size(); ++byte) table[byte] = static_cast<char16_t>(byte);
  return table;
}();

const char16_t* TableOf(const CesCodec& codec) {
  // The cast requires that the codec passed in is part of a CesSbcsCodec, since a plain CesCodec
  // has no table.
  const char16_t* table = static_cast<const CesSbcsCodec&>(codec).table;
  return table != nullptr ? table : kIdentity.data();
}

Decoded Decode(const CesCodec& codec, const uint8_t* source, size_t /*available*/) {
  return DecodeByte(TableOf(codec), source[0]);
}

Encoded Encode(const CesCodec& codec, char32_t character) {
  constexpr size_t kBytes = std::tuple_size_v<tables::ByteTable>;
  const char16_t* table = TableOf(codec);
  // Spares the search where byte and character have the same value, as in US-ASCII.
  if (character < kBytes && table[character] == character) return Encoded::Of(character);
  // The comparison widens the entries, so a character above U+FFFF matches nothing.
  const size_t byte = std::find(table, table + kBytes, character) - table;
  return byte == kBytes ? Encoded{kErrNoMapping} : Encoded::Of(byte);
}

Run DecodeBytes(const CesCodec& codec, const uint8_t* source, uint32_t length, uint8_t* output) {
  return DecodeRun(source, length, output, [table = TableOf(codec)](auto& run) {
    const char16_t entry = table[*run.next()];
    // An entry of 0 ends this path even for byte 0, which DecodeByte would accept.
    if (entry == 0 || entry == tables::kIllegalByte) return false;
    run.Put(entry, 1);
    return true;
  });
}

constexpr CesSbcsCodec Record(uint32_t id, const char16_t* table) {
  return {{id, 0, DecodeOperation<Decode>, EncodeOperation<Encode>, DecodeBytes}, table};
}

// One object for each pair of id and table, so repeated calls of a getter return the same address.
template <uint32_t kId, const tables::ByteTable& kTable>
constexpr CesSbcsCodec kCodec = Record(kId, kTable.data());

// Has no table of its own, so TableOf supplies kIdentity.
constexpr CesSbcsCodec kLatin1Codec = Record(0x06410000, nullptr);

}  // namespace

// The extern declarations in byte_codec.h give this and the next record external linkage, which
// constexpr alone would not.
constexpr CesSbcsCodec kAsciiCodec = kCodec<kAsciiId, tables::kAscii>;
constexpr CesSbcsCodec kKatakanaCodec = kCodec<kKatakanaId, tables::kKatakana>;

const CesSbcsCodec* CesGetAsciiCodec() { return &kAsciiCodec; }
const CesSbcsCodec* CesGetIso8859_1Codec() { return &kLatin1Codec; }
const CesSbcsCodec* CesGetIso8859_2Codec() { return &kCodec<0x06420000, tables::kLatin2>; }
const CesSbcsCodec* CesGetIso8859_3Codec() { return &kCodec<0x06430000, tables::kLatin3>; }
const CesSbcsCodec* CesGetIso8859_4Codec() { return &kCodec<0x06440000, tables::kLatin4>; }
const CesSbcsCodec* CesGetIso8859_5Codec() { return &kCodec<0x064C0000, tables::kCyrillic>; }
const CesSbcsCodec* CesGetIso8859_6Codec() { return &kCodec<0x06470000, tables::kArabic>; }
const CesSbcsCodec* CesGetIso8859_7Codec() { return &kCodec<0x06690000, tables::kGreek>; }
const CesSbcsCodec* CesGetIso8859_8Codec() { return &kCodec<0x065E0000, tables::kHebrew>; }
const CesSbcsCodec* CesGetIso8859_9Codec() { return &kCodec<0x064D0000, tables::kLatin5>; }
const CesSbcsCodec* CesGetIso8859_10Codec() { return &kCodec<0x06560000, tables::kLatin6>; }
const CesSbcsCodec* CesGetCp1251Codec() { return &kCodec<0x070004E3, tables::kCp1251>; }
const CesSbcsCodec* CesGetCp1252Codec() { return &kCodec<0x070004E4, tables::kCp1252>; }

}  // namespace orv::charset
