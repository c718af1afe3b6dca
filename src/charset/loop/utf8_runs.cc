/*
 * Converts runs between UTF-8 and host-order 16-bit units, taking US-ASCII eight characters at a
 * time where it can. Decoding gives DecodeRun() a step that puts ASCII directly and sends other
 * lead bytes through DecodeOrdinary(), where an error ends the run before that sequence. Encoding
 * is one loop in EncodeOrdinary(), compiled once to write and once to count only, so that both
 * arrive at the same sizes.
 */
#include "charset/loop/utf8_runs.h"

#include "charset/unicode_forms.h"

namespace orv::charset {
namespace {

constexpr char32_t kFirstOfThreeBytes = 0x800;

constexpr bool IsOrdinary(char32_t unit) {
  return !IsSurrogate(unit) && unit != kByteOrderMark && unit != kSwappedUtf16Mark;
}

// Both bytes get the same mask, so the order in which they were loaded does not matter.
constexpr bool AreTwoContinuations(uint16_t bytes) { return (bytes & 0xC0C0) == 0x8080; }

// Two loads cover the eight units. A bit survives the mask as soon as one unit is above 0x7F.
bool IsWideAsciiBlock(const uint8_t* block) {
  constexpr uint64_t kAboveAscii = 0xFF80FF80FF80FF80;
  return ((LoadUnit<uint64_t>(block, 0) | LoadUnit<uint64_t>(block, 1)) & kAboveAscii) == 0;
}

// Knows the ordinary sequences of two and three bytes, and calls all else malformed.
Decoded DecodeOrdinary(const uint8_t* source, size_t available) {
  const uint32_t lead = source[0];
  if (Within(lead, 0xE0, 0xEF)) {
    if (available < 3 || !AreTwoContinuations(LoadUnit<uint16_t>(source + 1))) {
      return {kErrMalformed};
    }
    // E3 81 82 gives 3 << 12 | 1 << 6 | 2 = 0x3042. E0 80 80 gives 0, which is below 0x800 and so
    // refused as overlong.
    const char32_t value = (lead & 0x0F) << 12 | (source[1] & 0x3F) << 6 | (source[2] & 0x3F);
    return {value >= kFirstOfThreeBytes && IsOrdinary(value) ? 0 : kErrMalformed, value, 3};
  }
  // Leads C0 and C1 are left out because they could spell only values below 0x80, which take one
  // byte.
  if (!Within(lead, 0xC2, 0xDF) || available < 2 || !IsUtf8Continuation(source[1])) {
    return {kErrMalformed};
  }
  return {0, (lead & 0x1F) << 6 | (source[1] & 0x3F), 2};
}

// Takes whole blocks of US-ASCII for as long as they come, and returns their units.
template <bool kWrites>
size_t EncodeAsciiBlocks(const uint8_t* source, size_t length, uint8_t* output) {
  size_t count = 0;
  for (; length - count >= kAsciiBlock; count += kAsciiBlock) {
    const uint8_t* block = source + count * sizeof(char16_t);
    if (!IsWideAsciiBlock(block)) break;
    if constexpr (kWrites) {
      const auto bytes = __builtin_convertvector(LoadUnit<WideBlock>(block), NarrowBlock);
      std::memcpy(output + count, &bytes, sizeof(bytes));
    }
  }
  return count;
}

template <bool kWrites>
Run EncodeOrdinary(const uint8_t* source, size_t length, uint8_t* output) {
  size_t count = 0;
  size_t size = 0;
  const auto put = [&](auto... bytes) {
    if constexpr (kWrites) {
      ((output[size++] = static_cast<uint8_t>(bytes)), ...);
    } else {
      size += sizeof...(bytes);
    }
  };
  while (count < length) {
    const uint8_t* next = source + count * sizeof(char16_t);
    const char32_t unit = LoadUnit<char16_t>(next);
    if (unit >= kFirstOfThreeBytes) {
      if (!IsOrdinary(unit)) break;
      put(0xE0 | unit >> 12, Utf8Continuation(unit >> 6), Utf8Continuation(unit));
    } else if (unit > kMaxAscii) {
      put(0xC0 | unit >> 6, Utf8Continuation(unit));
    } else {
      put(unit);
      // The unit just put is not yet in `count`, hence the - 1 here and the increment at the end
      // of the loop.
      const size_t more = EncodeAsciiBlocks<kWrites>(next + sizeof(char16_t), length - count - 1,
                                                     kWrites ? output + size : nullptr);
      count += more;
      size += more;
    }
    ++count;
  }
  // An empty run has no last character, and count - 1 below would wrap.
  if (count == 0) return {};
  const auto units = static_cast<uint32_t>(count);
  return {units, static_cast<uint32_t>(size), units, LoadUnit<char16_t>(source, count - 1), 1};
}

}  // namespace

Run DecodeUtf8Run(Stream& /*stream*/, const uint8_t* source, uint32_t length, uint8_t* output) {
  return DecodeRun(source, length, output, [](auto& run) {
    if (*run.next() > kMaxAscii) {
      return run.PutIfDecoded(DecodeOrdinary(run.next(), run.remaining()));
    }
    run.PutAscii();
    return true;
  });
}

Run EncodeUtf8Run(Stream& /*stream*/, const uint8_t* source, uint32_t length, uint8_t* output) {
  return output == nullptr ? EncodeOrdinary<false>(source, length, output)
                           : EncodeOrdinary<true>(source, length, output);
}

}  // namespace orv::charset
