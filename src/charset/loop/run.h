// A run is a stretch of ordinary characters, converted in a tight loop: each is well formed, gives
// one output character and is left alone by every setting of the context.
//
// A function that converts one is given `length` source units, none of them 0, and either room for
// all that they could become or, to count only, a null output. It stops before the first character
// that is not ordinary or not wholly there, and leaves that one to the conversion loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "charset/character.h"

namespace orv::charset {

struct Run {
  uint32_t source_units = 0;
  uint32_t output_units = 0;
  uint32_t characters = 0;
  char32_t last_character = 0;
  uint32_t last_length = 0;
};

// US-ASCII is taken in blocks of so many characters.
inline constexpr size_t kAsciiBlock = 8;
using NarrowBlock = uint8_t __attribute__((vector_size(kAsciiBlock)));
using WideBlock = uint16_t __attribute__((vector_size(2 * kAsciiBlock)));

// The progress of a run from bytes to 16-bit units in host order.
template <bool kWrites>
class DecodingRun {
 public:
  DecodingRun(const uint8_t* source, uint32_t length, uint8_t* output)
      : source_(source), next_(source), end_(source + length), output_(output) {}

  const uint8_t* next() const { return next_; }
  size_t remaining() const { return end_ - next_; }

  void Skip(size_t length) { next_ += length; }

  void Put(char32_t character, uint32_t length) {
    const auto unit = static_cast<char16_t>(character);
    if constexpr (kWrites) std::memcpy(output_ + count_ * sizeof(unit), &unit, sizeof(unit));
    Advance(length, 1, character, length);
  }

  bool PutIfDecoded(const Decoded& decoded) {
    if (decoded.code != 0) return false;
    Put(decoded.character, decoded.length);
    return true;
  }

  // Takes the next byte, which is one of US-ASCII, or a whole block if all its bytes are.
  void PutAscii() {
    constexpr uint64_t kAboveAscii = 0x8080808080808080;
    if (remaining() < kAsciiBlock || (LoadUnit<uint64_t>(next_) & kAboveAscii) != 0) {
      return Put(*next_, 1);
    }
    if constexpr (kWrites) {
      const auto units = __builtin_convertvector(LoadUnit<NarrowBlock>(next_), WideBlock);
      std::memcpy(output_ + count_ * sizeof(char16_t), &units, sizeof(units));
    }
    Advance(kAsciiBlock, kAsciiBlock, next_[kAsciiBlock - 1], 1);
  }

  Run Result() const {
    const auto count = static_cast<uint32_t>(count_);
    return {static_cast<uint32_t>(next_ - source_), count, count, last_character_, last_length_};
  }

 private:
  void Advance(size_t bytes, size_t characters, char32_t last_character, uint32_t last_length) {
    next_ += bytes;
    count_ += characters;
    last_character_ = last_character;
    last_length_ = last_length;
  }

  const uint8_t* source_;
  const uint8_t* next_;
  const uint8_t* end_;
  uint8_t* output_;
  size_t count_ = 0;
  char32_t last_character_ = 0;
  uint32_t last_length_ = 0;
};

// Calls `step(run)`, with a DecodingRun that has bytes left, until it answers false.
template <typename Step>
[[gnu::flatten]] Run DecodeRun(const uint8_t* source, uint32_t length, uint8_t* output, Step step) {
  const auto complete = [&step](auto run) {
    while (run.remaining() != 0 && step(run)) {
    }
    return run.Result();
  };
  return output == nullptr ? complete(DecodingRun<false>(source, length, output))
                           : complete(DecodingRun<true>(source, length, output));
}

}  // namespace orv::charset
