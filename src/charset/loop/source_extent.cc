/*
 * Finds how far a source can be read before it ends, one stretch per search. SearchOn() starts
 * after the units already known, looks for a 0 unit in the next stretch and adds the units before
 * it to the known count. Bytes go through memchr, wider units through a loop that takes blocks of
 * 32 when a length is given.
 */
#include "charset/loop/source_extent.h"

#include <algorithm>
#include <cstring>

#include "charset/character.h"

namespace orv::charset {
namespace {

constexpr uint32_t kStretch = 4096;

uint32_t BytesBeforeZero(const uint8_t* text, uint32_t most) {
  const void* zero = std::memchr(text, 0, most);
  return zero == nullptr ? most : AsBytes(zero) - text;
}

// `all_readable` allows reading past a 0 unit, in blocks that the compiler vectorises.
template <typename Unit>
uint32_t UnitsBeforeZero(const uint8_t* text, uint32_t most, bool all_readable) {
  constexpr uint32_t kBlock = 32;
  uint32_t count = 0;
  for (; all_readable && most - count >= kBlock; count += kBlock) {
    Unit zeros = 0;
    const uint8_t* block = text + size_t{count} * sizeof(Unit);
    for (size_t i = 0; i < kBlock; ++i) zeros += LoadUnit<Unit>(block, i) == 0;
    // The block with the 0 is not counted; the loop below finds the exact unit.
    if (zeros != 0) break;
  }
  while (count < most && LoadUnit<Unit>(text, count) != 0) ++count;
  return count;
}

}  // namespace

void SourceExtent::SearchOn(uint32_t wanted) {
  const bool has_length = length_ != 0;
  // Without a length the limit is what a 32-bit count can still hold, so known_ cannot wrap.
  const uint32_t left = (has_length ? length_ : UINT32_MAX) - known_;
  const uint32_t most = std::min(std::max(wanted, kStretch), left);
  const uint8_t* next = text_ + known_ * unit_;
  if (unit_ == sizeof(char16_t)) {
    known_ += UnitsBeforeZero<char16_t>(next, most, has_length);
  } else if (unit_ == sizeof(char32_t)) {
    known_ += UnitsBeforeZero<char32_t>(next, most, has_length);
  } else {
    known_ += BytesBeforeZero(next, most);
  }
}

}  // namespace orv::charset
