/*
 * Reads and writes ISO 2022 text, where escape sequences and shifts decide which character set the
 * following bytes belong to. The state lives in the stream: ReadIso2022 updates it from the
 * source, and Select updates it while giving the bytes that bring the output there.
 * DecodeIso2022Run does the same work in bulk and stops before whatever the loop must handle
 * itself. The codec's profile supplies the sets and escapes, so the readers check for it first.
 */
#include "charset/loop/iso2022.h"

#include <string_view>

#include "charset/codecs/byte_codec.h"
#include "charset/codecs/iso2022_profile.h"
#include "charset/codecs/jis.h"

namespace orv::charset {
namespace {

constexpr char32_t kEscape = 0x1B;
constexpr uint32_t kFirstGraphic = 0x21;
constexpr uint32_t kLastGraphic = 0x7E;
constexpr uint32_t kLastIntermediate = 0x2F;
constexpr uint32_t kLastParameter = 0x3F;

// Makes one half use another of the designated sets: after ESC n, `left` is 2 and graphic bytes
// are read in the set of g[2].
struct LockingShift {
  std::string_view escape;
  uint8_t Iso2022State::*half;
  uint8_t set;
};

constexpr LockingShift kLockingShifts[] = {
    {"\x1Bn", &Iso2022State::left, 2},  {"\x1Bo", &Iso2022State::left, 3},
    {"\x1B~", &Iso2022State::right, 1}, {"\x1B}", &Iso2022State::right, 2},
    {"\x1B|", &Iso2022State::right, 3},
};

constexpr bool IsGraphic(uint32_t byte) { return Within(byte, kFirstGraphic, kLastGraphic); }

// A profile counts only with a codec bound, since decoding needs the flags of the codec as well.
const Iso2022Profile* ProfileOf(const UcsContext& context) {
  return context.codec == nullptr ? nullptr : context.codec_profile;
}

// The extent of an escape sequence: ESC, intermediate bytes and a final byte; or of a control
// sequence, which starts with ESC [ and may have parameter bytes too.
template <typename Unit>
Decoded ScanEscape(const uint8_t* source, uint32_t available) {
  const bool control = available > 1 && LoadUnit<Unit>(source, 1) == '[';
  const uint32_t last_inner = control ? kLastParameter : kLastIntermediate;
  // ESC $ B: `$` is an intermediate byte and B the final one, so the length is 3. ESC [ 1 m:
  // counting starts behind the bracket, 1 is a parameter and m ends it at 4.
  uint32_t length = control ? 2 : 1;
  while (length < available && Within(LoadUnit<Unit>(source, length), ' ', last_inner)) ++length;
  // At least one more unit was needed. A terminating 0 doesn't get here, as it ends the scan above
  // and counts as malformed.
  if (length == available) return Decoded::Truncated(length + 1);
  if (!Within(LoadUnit<Unit>(source, length), last_inner + 1, kLastGraphic)) {
    // Leaves out the unit that doesn't fit, so that it is read again on its own.
    return Decoded::Malformed(length);
  }
  return {0, kEscape, length + 1};
}

// False, changing nothing, when the sequence is not one that the profile knows.
template <typename Unit>
bool ApplyEscape(Stream& stream, const uint8_t* source, uint32_t length) {
  const auto is = [&](std::string_view escape) {
    if (escape.size() != length) return false;
    // Starts at 1 because the callers have already seen the ESC.
    for (size_t i = 1; i < length; ++i) {
      if (LoadUnit<Unit>(source, i) != static_cast<Unit>(escape[i])) return false;
    }
    return true;
  };
  for (const Iso2022Designation& designation : stream.context->codec_profile->designations) {
    if (!is(designation.escape)) continue;
    stream.shift.g[designation.target] = designation.set_id;
    return true;
  }
  for (const LockingShift& shift : kLockingShifts) {
    if (!is(shift.escape)) continue;
    stream.shift.*shift.half = shift.set;
    return true;
  }
  return false;
}

// The set that graphic bytes are read in; null when none is designated.
const Iso2022Designation* CurrentSet(const Stream& stream) {
  const uint32_t id = stream.shift.g[stream.shift.left];
  for (const Iso2022Designation& designation : stream.context->codec_profile->designations) {
    if (designation.set_id == id) return &designation;
  }
  return nullptr;
}

Decoded DecodeKanji(uint32_t flags, const uint8_t* source, size_t available) {
  if (available < 2) return Decoded::Truncated(2);
  // The second byte is left to be read again: it may well be a line end or an ESC.
  if (!IsGraphic(source[1])) return Decoded::Malformed(1);
  // Rows and cells count from 0x21. With 94 cells to a row, 30 21 gives 15 * 94 + 0 = 1410. The
  // first byte must be graphic already, or the subtraction would wrap.
  const uint32_t position = (source[0] - kFirstGraphic) * kJisCells + (source[1] - kFirstGraphic);
  return Decoded::FromTable(DecodeJis(flags, position), 2);
}

Decoded DecodeGraphic(const Stream& stream, const uint8_t* source, uint32_t available) {
  const Iso2022Designation* set = CurrentSet(stream);
  if (set == nullptr) return {kErrInvalidCharacter, 0, 1};
  if (set->single_byte != nullptr) return DecodeByte(set->single_byte->table, source[0]);
  return DecodeKanji(stream.context->codec->flags, source, available);
}

// Takes characters of the current set for as long as nothing else comes.
template <typename DecodingRun>
void TakeGraphics(const Stream& stream, DecodingRun& run) {
  // The set is looked up once for the whole stretch, as no byte in this range can change it. The
  // first one that doesn't decode ends the stretch unconsumed.
  const auto take_while = [&run](uint32_t first, auto decode) {
    while (run.remaining() != 0 && Within(*run.next(), first, kLastGraphic)) {
      if (!run.PutIfDecoded(decode())) return;
    }
  };
  const Iso2022Designation* set = CurrentSet(stream);
  if (set == nullptr) return;
  if (set->single_byte != nullptr) {
    take_while(' ',
               [&run, table = set->single_byte->table] { return DecodeByte(table, *run.next()); });
  } else if (stream.context->codec->flags == kJisDefaultFlags) {
    take_while(kFirstGraphic,
               [&run] { return DecodeKanji(kJisDefaultFlags, run.next(), run.remaining()); });
  }
}

// What it takes to make `set` the current one.
Encoded Select(Iso2022State& state, const Iso2022Designation& set) {
  // Gives nothing if the set is current already, so a stretch in one set pays for its escape once.
  Encoded encoded;
  if (state.g[0] != set.set_id) {
    for (const char byte : set.escape) encoded.Append(static_cast<uint8_t>(byte));
  }
  if (state.left != 0) encoded.Append(kShiftIn);
  state.g[0] = set.set_id;
  state.left = 0;
  return encoded;
}

}  // namespace

Iso2022State StartingShiftState(const UcsContext& context, bool continues) {
  const Iso2022Profile* profile = ProfileOf(context);
  // Straight after binding nothing is designated, and there is no state to continue.
  const bool has_state = continues && context.codec_state.g[0] != 0;
  // Without a profile the state passes through untouched, and the loop stores it back the same.
  return profile == nullptr || has_state ? context.codec_state : profile->initial;
}

Token ReadIso2022(Stream& stream, const uint8_t* source, uint32_t available) {
  if (ProfileOf(*stream.context) == nullptr) return {{kErrNoCodec}};
  const uint32_t byte = source[0];
  if (IsGraphic(byte)) return {DecodeGraphic(stream, source, available)};
  if (byte == kEscape) {
    const Decoded escape = ScanEscape<uint8_t>(source, available);
    if (escape.code != 0) return {escape};
    // ApplyEscape has to stand first: the option silences unknown sequences, but known ones must
    // still change the state.
    const bool silent = ApplyEscape<uint8_t>(stream, source, escape.length) ||
                        stream.context->iso2022jp_option != 0;
    return {escape, silent ? Token::Kind::kShift : Token::Kind::kVerbatim};
  }
  if (byte == kShiftOut || byte == kShiftIn) {
    stream.shift.left = byte == kShiftOut ? 1 : 0;
    return {{0, byte, 1}, Token::Kind::kShift};
  }
  // Control characters, space and DEL mean themselves in whatever set is current.
  return {byte <= kMaxAscii ? Decoded{0, byte, 1} : Decoded::Malformed(1)};
}

Run DecodeIso2022Run(Stream& stream, const uint8_t* source, uint32_t length, uint8_t* output) {
  if (ProfileOf(*stream.context) == nullptr) return {};
  return DecodeRun(source, length, output, [&stream](auto& run) {
    TakeGraphics(stream, run);
    if (run.remaining() == 0) return false;
    const Token token = ReadIso2022(stream, run.next(), run.remaining());
    // Neither case has changed the stream, so the loop can read the token again. That also settles
    // a character cut off by the end of the run, as the loop may see more of the text.
    if (token.code != 0 || token.kind == Token::Kind::kVerbatim) return false;
    if (token.kind == Token::Kind::kShift) {
      run.Skip(token.length);
    } else {
      run.Put(token.character, token.length);
    }
    return true;
  });
}

Token ReadUcs2WithEscapes(Stream& stream, const uint8_t* source, uint32_t available) {
  if (ProfileOf(*stream.context) == nullptr) return {{kErrNoCodec}};
  const char32_t unit = LoadUnit<char16_t>(source);
  if (unit != kEscape) return {{0, unit, 1}};
  const Decoded escape = ScanEscape<char16_t>(source, available);
  if (escape.code != 0) return {escape};
  if (stream.context->iso2022jp_option != 0) return {escape, Token::Kind::kShift};
  // The sequence is copied whether known or not. Noting a known one keeps the writer from
  // selecting a set that the copied escape has already selected.
  ApplyEscape<char16_t>(stream, source, escape.length);
  return {escape, Token::Kind::kVerbatim};
}

// Uses the profile unchecked: the reader paired with it reports kErrNoCodec first, and the loop
// writes nothing for that. All failures come before Select, which changes the stream.
Encoded WriteIso2022(Stream& stream, char32_t character) {
  if (IsSurrogate(character)) return {kErrInvalidCharacter};
  // Written out, these would act as shifts for whoever reads the text.
  if (character == kShiftOut || character == kShiftIn) return {kErrOutOfRange};
  const JisCode jis = EncodeJis(stream.context->codec->flags, character);
  if (jis.code != 0) return {jis.code};

  const Iso2022Profile& profile = *stream.context->codec_profile;
  if (!jis.double_byte) {
    Encoded encoded =
        Select(stream.shift, jis.value <= kMaxAscii ? profile.ascii : profile.katakana);
    // Katakana lose their high bit: 0xB1 is written as 0x31.
    encoded.Append(jis.value & kMaxAscii);
    return encoded;
  }
  Encoded encoded = Select(stream.shift, profile.kanji);
  // The reverse of DecodeKanji: 1410 gives row 15 and cell 0, so 30 21.
  encoded.Append(kFirstGraphic + jis.value / kJisCells);
  encoded.Append(kFirstGraphic + jis.value % kJisCells);
  return encoded;
}

// Selects ASCII, which takes no bytes if the output is there already.
Encoded UnshiftIso2022(Stream& stream) {
  const Iso2022Profile* profile = ProfileOf(*stream.context);
  return profile == nullptr ? Encoded{} : Select(stream.shift, profile->ascii);
}

}  // namespace orv::charset
