#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "oyl/memory/chunk.h"
#include "oyl/memory/free_bins.h"

namespace orv::oyl {

enum class BlockHealth {
  kGood,
  kOverrun,  // Live, but its slack guard was written over.
  kNotLive,  // Already free, another heap's, or no block at all.
};

// A boundary-tag allocator over one run of memory, at whose start the object itself lies. Behind it
// come the chunks, and last the top chunk: what has not been handed out yet. No two free chunks are
// neighbours. It takes no lock.
class ChunkSpace {
 public:
  // No space fits into this many bytes or fewer.
  static constexpr size_t kBookkeepingSize = 536;

  // Null when `memory`, which is aligned to 16 bytes at both ends, is too small. `owner` goes into
  // the tag of every block.
  static ChunkSpace* Create(std::span<std::byte> memory, uint32_t owner);

  // Null when there is no room.
  void* Allocate(size_t size);

  // Looks at nothing outside the space, whatever `block` is.
  BlockHealth HeapCheckBlock(const void* block) const;

  // These take only a live block.
  void Free(void* block);
  // Null, with the block as it was, when there is no room.
  void* Reallocate(void* block, size_t size);

  size_t free_bytes() const { return free_bytes_; }

 private:
  ChunkSpace(std::span<std::byte> memory, uint32_t owner);

  ChunkOffset ChunkOf(const void* block) const;
  bool IsLive(const void* block) const;
  bool IsGuardIntact(ChunkOffset chunk) const;

  // Takes `size` bytes out of a free chunk or the top chunk. kNoChunk when neither has them.
  ChunkOffset Take(uint32_t size);
  // Lets `chunk`, which is the top chunk or lies right before it, end after `size` bytes.
  bool MoveTop(ChunkOffset chunk, uint32_t size);
  bool ResizeInPlace(ChunkOffset chunk, uint32_t size);
  // Marks the chunk as in use for `request` bytes, and answers its block.
  void* HandOut(ChunkOffset chunk, uint32_t size, size_t request);
  // Frees `size` bytes that follow a chunk in use, merging them with what is free behind them.
  void Release(ChunkOffset chunk, uint32_t size);

  const ChunkMemory memory_;
  const uint32_t magic_;
  const uint32_t owner_tag_;
  const ChunkOffset end_;  // The top chunk's two words fit behind it.
  ChunkOffset top_;
  uint32_t free_bytes_;
  FreeBins bins_;
};

}  // namespace orv::oyl
