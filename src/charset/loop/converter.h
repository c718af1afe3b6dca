// A converter is a reader and a writer, for the conversion loop to drive.
#pragma once

#include <cstdint>

#include "charset/character.h"
#include "charset/context.h"
#include "charset/form.h"
#include "charset/loop/run.h"

namespace orv::charset {

// What readers and writers work on. The loop goes back to an earlier copy to undo a character.
struct Stream {
  const UcsContext* context;
  CesForm target;  // UTF-16 and UTF-32 are named with their byte order.
  bool little_endian;
  Iso2022State shift;
};

// What a reader found.
struct Token : Decoded {
  enum class Kind {
    kCharacter,
    kShift,     // It has changed the stream at most, and gives no output.
    kVerbatim,  // Each of its units is copied to the output.
  };
  Kind kind = Kind::kCharacter;
};

struct Reader {
  CesForm form;
  // How many units `read` is told of when the source is 0-terminated.
  uint32_t lookahead;
  // The first unit is there and is not 0. Nothing after a 0 unit is read.
  Token (*read)(Stream& stream, const uint8_t* source, uint32_t available);
};

struct Writer {
  CesForm form;
  // A failure leaves the stream as it was.
  Encoded (*write)(Stream& stream, char32_t character);
  // Stateful writers only: returns to the initial state.
  Encoded (*unshift)(Stream& stream) = nullptr;
};

struct Converter {
  constexpr bool FromCodec() const { return reader.form == CesForm::kCodec; }
  constexpr bool ToCodec() const { return writer.form == CesForm::kCodec; }
  constexpr bool UsesCodec() const { return FromCodec() || ToCodec(); }

  Conversion conversion;
  Reader reader;
  Writer writer;
  // Optional. Used only while both sides are in host order.
  Run (*run)(Stream& stream, const uint8_t* source, uint32_t length, uint8_t* output) = nullptr;
  uint32_t run_expansion = 1;  // The most output units that `run` makes of one source unit.
};

const Converter& ConverterOf(Conversion conversion);

}  // namespace orv::charset
