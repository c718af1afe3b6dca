// The code tables, which generate_tables.py defines at build time. An entry of 0 has no mapping.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orv::charset::tables {

// What each byte of a single-byte set stands for. Byte 0 is U+0000.
using ByteTable = std::array<char16_t, 256>;
inline constexpr char16_t kIllegalByte = 0xDFFF;

extern const ByteTable kAscii, kKatakana, kCp1251, kCp1252;
extern const ByteTable kLatin2, kLatin3, kLatin4, kLatin5, kLatin6;
extern const ByteTable kCyrillic, kArabic, kGreek, kHebrew;

// A double-byte set as a grid of rows and cells, both counted from 0.
template <size_t kRowCount, size_t kCellCount>
struct Grid {
  static constexpr uint32_t kRows = kRowCount;
  static constexpr uint32_t kCells = kCellCount;
  static constexpr size_t kBlockSize = 64;

  // The position, row * kCells + cell, that encodes `character`, plus one.
  uint32_t Find(char32_t character) const {
    if (character >= blocks.size() * kBlockSize) return 0;
    return positions[blocks[character / kBlockSize] * kBlockSize + character % kBlockSize];
  }

  std::array<char16_t, kRowCount * kCellCount> characters;
  // For each block of code points, which block of `positions` holds theirs.
  std::array<uint16_t, 0x10000 / kBlockSize> blocks;
  const uint16_t* positions;
};

using JisGrid = Grid<120, 94>;
using KsGrid = Grid<94, 94>;     // From the bytes A1 A1.
using GbGrid = Grid<126, 191>;   // From the bytes 81 40.
using Big5Grid = Grid<89, 191>;  // From the bytes A1 40.

extern const JisGrid kJis;
extern const KsGrid kKs;
extern const GbGrid kGb;
extern const Big5Grid kBig5;

// Where consecutive four-byte codes of GB18030 start to stand for consecutive characters. Sorted by
// either member; each range ends where the next begins.
struct GbRange {
  uint16_t index;
  char16_t character;
};
extern const std::span<const GbRange> kGbRanges;

}  // namespace orv::charset::tables
