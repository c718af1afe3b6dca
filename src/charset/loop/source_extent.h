// Where a source ends: at its first 0 unit or after its length, whichever comes first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv::charset {

// Searches for the end a stretch at a time, just ahead of the reading, so that a conversion which
// stops early does not pay for the rest of a long text.
class SourceExtent {
 public:
  // `length` counts units of `unit` bytes, and is 0 when the text is 0-terminated.
  SourceExtent(const uint8_t* text, uint32_t length, size_t unit)
      : text_(text), length_(length), unit_(unit) {}

  // How many units are known to follow `position`: at least `wanted`, or all that the text has
  // left. `position` lies within what an earlier answer covered.
  uint32_t UnitsAfter(uint32_t position, uint32_t wanted) {
    if (known_ - position < wanted) SearchOn(wanted);
    return known_ - position;
  }

 private:
  void SearchOn(uint32_t wanted);

  const uint8_t* const text_;
  const uint32_t length_;
  const size_t unit_;
  uint32_t known_ = 0;  // So many units are there, none of them 0.
};

}  // namespace orv::charset
