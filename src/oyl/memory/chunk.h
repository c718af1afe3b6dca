// The unit in which a heap is divided.
//
//   in use:  | previous foot | head | the caller's block ... slack guard | owner tag
//   free:    | previous foot | head | links ...                          | size
//
// The word behind a chunk is the next chunk's previous foot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "oyl/memory/poison.h"

namespace orv::oyl {

// A chunk is named by its distance from the start of its space.
using ChunkOffset = uint32_t;
inline constexpr ChunkOffset kNoChunk = 0;

inline constexpr uint32_t kChunkAlignment = 16;  // Also the size of the smallest chunk.
inline constexpr uint32_t kChunkOverhead = 8;

// Where a chunk's words lie.
enum ChunkWord : uint32_t {
  kPreviousFoot = 0,
  kHead = 4,  // The chunk's size, and the flags below.
  // Only while the chunk is free: its neighbours in the list of chunks of its size,
  kNextFree = 8,
  kPreviousFree = 12,
  // and, if it is a large one, its place in a tree of sizes.
  kSmallerChild = 16,
  kLargerChild = 20,
};

inline constexpr uint32_t kPreviousInUse = 1;
inline constexpr uint32_t kInUse = 2;
inline constexpr uint32_t kGuarded = 4;

// The memory of one space, as words at offsets. All of the heap's own reads and writes pass here.
class ChunkMemory {
 public:
  explicit ChunkMemory(std::byte* base) : base_(base) {}

  std::byte* At(uint32_t offset) const { return base_ + offset; }

  ORV_IGNORES_POISON uint32_t Load(uint32_t offset) const {
    return *reinterpret_cast<const Word*>(base_ + offset);
  }
  ORV_IGNORES_POISON void Store(uint32_t offset, uint32_t value) const {
    *reinterpret_cast<Word*>(base_ + offset) = value;
  }
  ORV_IGNORES_POISON uint8_t LoadByte(uint32_t offset) const {
    return static_cast<uint8_t>(base_[offset]);
  }

  uint32_t SizeOf(ChunkOffset chunk) const { return Load(chunk + kHead) & ~(kChunkAlignment - 1); }
  bool Has(ChunkOffset chunk, uint32_t flag) const { return (Load(chunk + kHead) & flag) != 0; }
  void Set(ChunkOffset chunk, uint32_t flags) const {
    Store(chunk + kHead, Load(chunk + kHead) | flags);
  }
  void Clear(ChunkOffset chunk, uint32_t flags) const {
    Store(chunk + kHead, Load(chunk + kHead) & ~flags);
  }

 private:
  using Word [[gnu::may_alias]] = uint32_t;

  std::byte* base_;
};

}  // namespace orv::oyl
