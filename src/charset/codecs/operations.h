// Makes the operations of a CesCodec out of a character set's two mappings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "charset/character.h"
#include "charset/codec.h"
#include "charset/loop/run.h"

namespace orv::charset {

// `available` is not 0.
using DecodeMapping = Decoded(const CesCodec& codec, const uint8_t* source, size_t available);
// `character` is not a surrogate, nor above kMaxCodePoint.
using EncodeMapping = Encoded(const CesCodec& codec, char32_t character);

template <DecodeMapping& kDecode>
CesErrorCode DecodeOperation(const CesCodec* codec, const char* source, uint32_t available,
                             uint32_t* consumed, char32_t* code_point) {
  Decoded decoded = {codec == nullptr ? kErrNoCodec : kErrNoSource};
  if (codec != nullptr && source != nullptr && available != 0) {
    decoded = kDecode(*codec, AsBytes(source), available);
  }
  return decoded.Deliver(consumed, code_point);
}

template <EncodeMapping& kEncode>
CesErrorCode EncodeOperation(char32_t code_point, const CesCodec* codec, char* buffer,
                             uint32_t room, uint32_t* length) {
  SetIfGiven(length, 0);
  if (code_point > kMaxCodePoint) return kErrMalformed;
  if (IsSurrogate(code_point)) return kErrInvalidCharacter;
  if (codec == nullptr) return kErrNoCodec;
  return kEncode(*codec, code_point).Deliver(buffer, room, length);
}

// The character that two bytes stand for; 0 whenever they are anything but one ordinary code.
using PairMapping = char32_t(uint32_t flags, const uint8_t* source);

// For a set in which the bytes of US-ASCII stand for themselves. Serves the usual flags alone,
// which as a constant leave no tests in the inner loop.
template <PairMapping& kLookUp, DecodeMapping& kDecode, uint32_t kFlags>
Run RunOperation(const CesCodec& codec, const uint8_t* source, uint32_t length, uint8_t* output) {
  if (codec.flags != kFlags) return {};
  return DecodeRun(source, length, output, [](auto& run) {
    if (*run.next() <= kMaxAscii) {
      run.PutAscii();
      return true;
    }
    while (run.remaining() > 2) {
      const char32_t character = kLookUp(kFlags, run.next());
      if (character == 0) break;
      run.Put(character, 2);
    }
    return run.PutIfDecoded(kDecode({.flags = kFlags}, run.next(), run.remaining()));
  });
}

// A sequence whose byte at `index` does not belong. That byte goes with it, unless it is a 0.
inline Decoded BadTrail(const uint8_t* source, uint32_t index) {
  return Decoded::Malformed(source[index] == 0 ? index : index + 1);
}

// In a grid whose rows and cells are consecutive bytes: the character of two bytes, or 0.
template <typename Grid>
char32_t DecodeInGrid(const Grid& grid, size_t first_lead, size_t first_trail,
                      const uint8_t* source) {
  const size_t row = source[0] - first_lead;
  const size_t cell = source[1] - first_trail;
  return row < Grid::kRows && cell < Grid::kCells ? grid.characters[row * Grid::kCells + cell] : 0;
}

// In such a grid: the two bytes of `character`.
template <typename Grid>
Encoded EncodeInGrid(const Grid& grid, uint32_t first_lead, uint32_t first_trail,
                     char32_t character) {
  const uint32_t found = grid.Find(character);
  if (found == 0) return {kErrNoMapping};
  return Encoded::Of(first_lead + (found - 1) / Grid::kCells,
                     first_trail + (found - 1) % Grid::kCells);
}

inline CesCodecDescriptor* FillDescriptor(CesCodecDescriptor* storage,
                                          const CesCodecDescriptor& descriptor) {
  SetIfGiven(storage, descriptor);
  return storage;
}

}  // namespace orv::charset
