/*
 * Converts text in one pass, alternating bulk runs over plain stretches with single tokens that
 * may need a mark, a shift or an error handler. Claim books the converted output before Consume
 * moves past its source, because Consume must know whether that output fitted. Two positions are
 * kept throughout: what has been read and counted, and what has fitted in the output. Finish
 * reports the one that suits the request and stores its byte order and shift state in the context,
 * where a continuing call picks them up.
 */
#include "charset/loop/conversion_loop.h"

#include <algorithm>
#include <cstring>

#include "charset/loop/handler_choice.h"
#include "charset/loop/iso2022.h"
#include "charset/loop/source_extent.h"

namespace orv::charset {
namespace {

// Settles the byte order once, so that writers can go by the target alone. Forms other than plain
// UTF-16 and UTF-32 pass through as they are.
CesForm WithOutputOrder(CesForm form, const UcsContext& context) {
  const auto is_big = [](uint8_t mode) { return OutputOrder(mode) == kOrderBigEndian; };
  if (form == CesForm::kUtf16) {
    return is_big(context.utf16_mode) ? CesForm::kUtf16Be : CesForm::kUtf16Le;
  }
  if (form == CesForm::kUtf32) {
    return is_big(context.utf32_mode) ? CesForm::kUtf32Be : CesForm::kUtf32Le;
  }
  return form;
}

Stream OpenStream(const Converter& converter, const UcsContext& context) {
  const bool continues = (context.stream_flags & kContinuation) != 0;
  const uint8_t mode =
      converter.reader.form == CesForm::kUtf32 ? context.utf32_mode : context.utf16_mode;
  // A continuing call takes the order in which the last one ended, since a mark may have turned it
  // round from what the mode says.
  const uint32_t order = continues ? context.handler_state.byte_order_state & 1 : InputOrder(mode);
  return {&context, WithOutputOrder(converter.writer.form, context), order != kOrderBigEndian,
          StartingShiftState(context, continues)};
}

// Settles what becomes of byte order marks. A codec target drops them all. A continuing call is
// not at the start of the text, so "first" no longer applies there: a mark is converted like any
// character unless all are dropped.
BomMode StartingBomMode(const Converter& converter, const UcsContext& context) {
  if (converter.ToCodec()) return BomMode::kDropAll;
  const BomMode mode = context.bom_mode;
  if (converter.FromCodec() && mode != BomMode::kEnsureFirst) return BomMode::kConvert;
  const bool continues = (context.stream_flags & kContinuation) != 0;
  return continues && mode != BomMode::kDropAll ? BomMode::kConvert : mode;
}

// Once a character has not fitted, nothing more is written, and the rest of the text is only
// counted. Without an output that is so from the first character on.
class ConversionLoop {
 public:
  ConversionLoop(const Converter& converter, UcsContext& context, const Request& request)
      : converter_(converter),
        context_(context),
        request_(request),
        source_unit_(UnitSize(converter.reader.form)),
        output_unit_(UnitSize(converter.writer.form)),
        extent_(request.source, request.source_length, source_unit_),
        bom_mode_(StartingBomMode(converter, context)),
        stream_(OpenStream(converter, context)),
        fitted_stream_(stream_) {}

  Outcome Convert() {
    const bool more_follows = (context_.stream_flags & kMoreFollows) != 0;
    // The constructor has already read the old flag, so it can be replaced here with the one for
    // the next call.
    context_.stream_flags &= ~kContinuation;
    if (more_follows) context_.stream_flags |= kContinuation;

    CesErrorCode code = 0;
    while (code == 0 && Allowance() != 0) {
      TakeRun();
      // The run may have used up the text or a limit, and TakeToken needs at least one unit.
      if (Allowance() != 0) code = TakeToken();
    }
    // The shift state is left open only if more text follows and this part was consumed whole.
    // After an error, a limit or an overflow the output is closed, so that what was written stands
    // on its own.
    const bool stays_open =
        more_follows && request_.source_length != 0 && Consumed() == request_.source_length;
    if (!stays_open) CloseOutput();
    return Finish(code);
  }

 private:
  bool Measuring() const { return request_.output == nullptr; }
  uint32_t Consumed() const { return Measuring() ? record_.source_units_read : fitted_units_; }
  const uint8_t* Next() const { return request_.source + record_.source_units_read * source_unit_; }
  // At least `wanted`, unless the text ends sooner.
  uint32_t TextAhead(uint32_t wanted) {
    return extent_.UnitsAfter(record_.source_units_read, wanted);
  }
  // What the caller's length leaves; 0 without one.
  uint32_t LengthLeft() const {
    return request_.source_length == 0 ? 0 : request_.source_length - record_.source_units_read;
  }
  uint8_t* Output() const { return request_.output + written_ * output_unit_; }
  uint32_t Room() const { return request_.room - written_; }

  // How many units can surely be read before the text ends or a limit is reached.
  uint32_t Allowance() {
    // Stops at 0 instead of wrapping. A character that counts as 2 can take the count from 4 to 5
    // under a limit of 4, and what is left must then be 0.
    const auto left = [](uint32_t limit, uint32_t count) { return limit - std::min(limit, count); };
    return std::min({TextAhead(1),
                     left(context_.source_character_limit, record_.source_characters_read),
                     left(context_.output_character_limit, record_.output_characters)});
  }

  // How many output characters one character of so many units counts as.
  uint32_t CountOf(uint32_t units) const { return converter_.FromCodec() ? units : 1; }

  Encoded Unshift(Stream& stream) const {
    return converter_.writer.unshift == nullptr ? Encoded{} : converter_.writer.unshift(stream);
  }

  // Counts output and gives its place, or null when it does not fit. It fits only if the output can
  // still be closed afterwards.
  uint8_t* Claim(uint32_t units, uint32_t characters) {
    record_.output_units += units;
    record_.output_characters += characters;
    // The stream already includes the character being claimed, so this is the cost of closing
    // after it. If the escapes into and out of a set take 3 bytes each, a first two-byte character
    // needs 3 + 2 + 3 = 8 bytes of room, and with 7 it is not written.
    Stream closed = stream_;
    // Once set, this stays set: a shorter character later on must not be written behind a gap. The
    // sum is taken in 64 bits so that it can't wrap.
    overflowed_ = overflowed_ || uint64_t{units} + Unshift(closed).size > Room();
    if (overflowed_) return nullptr;
    uint8_t* const place = Output();
    written_ += units;
    record_.output_characters_written += characters;
    return place;
  }

  void Emit(const Encoded& encoded, uint32_t units, uint32_t characters) {
    if (uint8_t* place = Claim(units, characters)) {
      std::memcpy(place, encoded.bytes.data(), units * output_unit_);
    }
  }

  void EmitCharacter(const Encoded& encoded) {
    // The size is in bytes: a surrogate pair of 4 bytes makes 2 units.
    const uint32_t units = encoded.size / output_unit_;
    Emit(encoded, units, CountOf(units));
  }

  // Moves past source whose output has been counted.
  void Consume(uint32_t units, uint32_t characters) {
    record_.source_units_read += units;
    record_.source_characters_read += characters;
    // After an overflow only the read counts grow. The fitted position stays in front of the
    // character that found no room, which is where a continuing call starts.
    if (overflowed_) return;
    fitted_units_ += units;
    record_.source_characters_converted += characters;
    fitted_stream_ = stream_;
  }

  void NoteLast(char32_t character, uint32_t length) {
    record_.last_character = character;
    // The record holds at most 255, and an escape sequence can be longer.
    record_.last_character_length = std::min<uint32_t>(length, UINT8_MAX);
  }

  void TakeRun() {
    const bool swapped = (converter_.reader.form == CesForm::kUtf16 && !stream_.little_endian) ||
                         stream_.target == CesForm::kUtf16Be;
    // A mark that has to come first is written by TakeToken, so no run may start before that.
    if (converter_.run == nullptr || swapped || bom_mode_ == BomMode::kEnsureFirst) return;
    // Bounds the run by its worst case, because it writes before Claim is asked. With an expansion
    // of 3 and room for 10 units it gets 3 source units. If the result is 0, TakeToken goes on and
    // checks the exact size.
    const uint32_t length =
        overflowed_ ? Allowance() : std::min(Allowance(), Room() / converter_.run_expansion);
    if (length == 0) return;

    const Run run = converter_.run(stream_, Next(), length, overflowed_ ? nullptr : Output());
    if (run.characters != 0) NoteLast(run.last_character, run.last_length);
    Claim(run.output_units, run.characters);
    Consume(run.source_units, run.characters);
  }

  CesErrorCode TakeToken() {
    // Kept to undo what the reader did to byte order or shift state if the token isn't consumed
    // now.
    const Stream before = stream_;
    const uint32_t available =
        request_.source_length == 0 ? converter_.reader.lookahead : LengthLeft();
    Token token = converter_.reader.read(stream_, Next(), available);
    // A malformed sequence takes at least one unit, but never the terminator.
    token.length = std::clamp(token.length, 1U, TextAhead(token.length));

    if (bom_mode_ == BomMode::kEnsureFirst && StartWithMark(token)) {
      // Only the mark has been written. The token isn't consumed, so the next round reads it again
      // from the same state.
      stream_ = before;
      return 0;
    }
    if (token.kind == Token::Kind::kShift) {
      Consume(token.length, 0);
      return 0;
    }
    // Comes before the conversion, so that the error record names the character that failed as
    // well.
    NoteLast(token.character, token.length);
    if (token.kind == Token::Kind::kVerbatim) {
      CopyVerbatim(token.length);
    } else if (const CesErrorCode code = TakeCharacter(token)) {
      // Without Consume the failing character stays unread, and the stream has to match that
      // position.
      stream_ = before;
      return code;
    }
    Consume(token.length, 1);
    return 0;
  }

  static bool IsMark(const Token& token) {
    return token.code == 0 && token.character == kByteOrderMark;
  }

  // Writes a mark ahead of the first token, unless that token can serve as one.
  bool StartWithMark(const Token& first) {
    const bool from_utf16 = converter_.reader.form == CesForm::kUtf16;
    // The mode changes before anything is written, so this happens once. A UTF-16 source gets a
    // fresh mark, and its own mark, if it has one, is dropped when the token is read again.
    bom_mode_ = from_utf16 ? BomMode::kDropFirst : BomMode::kConvert;
    if (IsMark(first) && !from_utf16 && !converter_.FromCodec()) return false;
    EmitCharacter(converter_.writer.write(stream_, kByteOrderMark));
    return true;
  }

  // The units are those of US-ASCII, so their low bytes are all that counts.
  void CopyVerbatim(uint32_t length) {
    uint8_t* const place = Claim(length, CountOf(length));
    if (place == nullptr) return;
    std::memset(place, 0, length * output_unit_);
    // The low byte comes first in a unit. From bytes to UCS-2, 1B 28 42 becomes 1B 00 28 00 42 00;
    // the other way round, the zero bytes are skipped.
    for (size_t i = 0; i < length; ++i) place[i * output_unit_] = Next()[i * source_unit_];
  }

  // A handler may change the length of `token`.
  CesErrorCode TakeCharacter(Token& token) {
    // Still true when the token is read again after a mark was put ahead of it, as that consumed
    // nothing.
    const bool first = record_.source_characters_read == 0;
    const bool drops_mark =
        bom_mode_ == BomMode::kDropAll || (bom_mode_ == BomMode::kDropFirst && first);
    if (drops_mark && IsMark(token)) return 0;

    const Encoded own = OwnConversion(token);
    if (own.code != 0) return Handle(token, own);
    EmitCharacter(own);
    return 0;
  }

  Encoded OwnConversion(const Token& token) {
    if (token.code == 0) return converter_.writer.write(stream_, token.character);
    if (token.code != kErrInvalidCharacter || converter_.UsesCodec()) return {token.code};
    // Between Unicode forms an invalid character is still spelled, for a handler that keeps it.
    Encoded own = converter_.writer.write(stream_, token.character);
    // The code is set even though the writer succeeded, so that the handler is asked while the
    // spelled bytes remain at hand.
    if (own.code == 0 || stream_.target == CesForm::kUcs2) own.code = token.code;
    return own;
  }

  CesErrorCode Handle(Token& token, const Encoded& own) {
    const UcsHandlerSlot slot = ChooseHandler(converter_, context_, own.code);
    // With no handler the error goes back through TakeToken and ends the loop.
    if (slot.handler == nullptr) return own.code;

    const uint32_t own_units = own.size / output_unit_;
    UcsHandlerState& state = context_.handler_state;
    state.code = own.code;
    state.byte_order_state = stream_.little_endian;
    // Points into the caller's local value, so it is cleared again right after the call.
    state.own_conversion = own.bytes.data();
    state.own_conversion_length = own_units;
    state.output_count = 1;
    state.replacement_writer = slot.writer;

    // A handler knows no shift state, so its output follows a return to the initial one.
    Stream unshifted = stream_;
    const Encoded lead_in = Unshift(unshifted);
    // The handler writes behind a gap as long as the lead-in, which is filled in afterwards, once
    // it is known that there is output to lead into.
    UcsHandlerCall call = DescribeCall(token, lead_in.size);
    const CesErrorCode code = slot.handler(call, state);
    state.own_conversion = nullptr;
    if (code != 0) return code;
    // A length of 0 would repeat the same token forever, and one past the end would read beyond
    // the text.
    if (call.source_length == 0 || call.source_length > TextAhead(call.source_length)) {
      return kErrBadHandlerLength;
    }
    token.length = call.source_length;

    if (call.written != 0) {
      // Only now does the return to the initial state count. If the handler wrote nothing, the
      // stream keeps its state and the lead-in is not used.
      stream_ = unshifted;
      if (uint8_t* place = Claim(lead_in.size + call.written, state.output_count)) {
        std::memcpy(place, lead_in.bytes.data(), lead_in.size);
      }
    } else if (const uint32_t kept = std::min(state.own_conversion_length, own_units)) {
      Emit(own, kept, 0);
    }
    return 0;
  }

  UcsHandlerCall DescribeCall(const Token& token, uint32_t lead_in_size) const {
    // Without room behind the lead-in the handler gets a null output and a room of 0.
    const bool has_room = !overflowed_ && Room() > lead_in_size;
    // After other errors there is no meaningful character to show.
    const bool decoded = token.code == 0 || token.code == kErrInvalidCharacter;
    return {.source = Next(),
            .source_remaining = LengthLeft(),
            .source_length = token.length,
            .character = decoded ? token.character : kNoCharacter,
            .target = stream_.target,
            .output = has_room ? Output() + lead_in_size : nullptr,
            .room = has_room ? Room() - lead_in_size : 0,
            .written = 0};
  }

  // Returns to the initial shift state, both after all that was counted and after what was written.
  void CloseOutput() {
    record_.output_units += Unshift(stream_).size;
    Stream closed = fitted_stream_;
    const Encoded ending = Unshift(closed);
    // Claim has kept room for closing after what it let through, so this happens when the call
    // began in a shifted state and the room is too small even for the return.
    if (ending.size > Room()) {
      overflowed_ = true;
    } else if (ending.size != 0) {
      std::memcpy(Output(), ending.bytes.data(), ending.size);
      written_ += ending.size;
      fitted_stream_ = closed;
    }
  }

  Outcome Finish(CesErrorCode code) {
    const Stream& stream = Measuring() ? stream_ : fitted_stream_;
    context_.handler_state.byte_order_state = stream.little_endian;
    context_.codec_state = stream.shift;

    record_.source_kind = source_unit_;
    record_.destination_kind = output_unit_;
    // An overflow outranks an error, because an error met while only counting lies behind the
    // fitted text. A continuing call comes to it again.
    record_.result = overflowed_ && !Measuring() ? kErrBufferTooSmall : code;
    if (context_.error_record != nullptr) *context_.error_record = record_;
    return {record_.result, Consumed(), Measuring() ? record_.output_units : written_};
  }

  const Converter& converter_;
  UcsContext& context_;
  const Request& request_;
  const size_t source_unit_;
  const size_t output_unit_;
  SourceExtent extent_;
  BomMode bom_mode_;

  // After all that has been read.
  Stream stream_;
  UcsErrorRecord record_ = {};

  // After all that has fitted.
  Stream fitted_stream_;
  uint32_t fitted_units_ = 0;
  uint32_t written_ = 0;
  bool overflowed_ = false;
};

}  // namespace

Outcome RunConversionLoop(const Converter& converter, UcsContext& context, const Request& request) {
  return ConversionLoop(converter, context, request).Convert();
}

}  // namespace orv::charset
