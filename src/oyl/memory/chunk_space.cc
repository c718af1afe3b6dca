#include "oyl/memory/chunk_space.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>

#include "platform/kernel.h"

namespace orv::oyl {
namespace {

// Leaves room for a chunk in the smallest space, and puts each block on a 16-byte boundary.
constexpr ChunkOffset kFirstChunk = ChunkSpace::kBookkeepingSize - kChunkAlignment;
static_assert(sizeof(ChunkSpace) <= kFirstChunk);
static_assert((kFirstChunk + kChunkOverhead) % kChunkAlignment == 0);

constexpr size_t kRequestLimit = 0xFFFFFFC0;
constexpr uint32_t kOwnerTagMask = 0xDEADBEEF;

// The slack guard is up to 14 filler bytes and then 255 minus their number.
constexpr uint8_t kGuardFiller = 0xAF;
constexpr uint32_t kMaxGuardFillers = 14;
constexpr uint8_t kGuardCountBase = 255;

// Chosen on first use, for every space of the process.
uint32_t SpaceMagic() {
  static constinit std::atomic<uint32_t> magic = 0;
  uint32_t chosen = magic.load(std::memory_order_relaxed);
  if (chosen != 0) return chosen;
  const uint32_t fresh = ((platform::ChangingNumber() ^ 0x55555555) | 8) & ~uint32_t{7};
  return magic.compare_exchange_strong(chosen, fresh) ? fresh : chosen;
}

uint32_t ChunkSizeFor(size_t request) {
  return static_cast<uint32_t>(request + kChunkOverhead + kChunkAlignment - 1) &
         ~(kChunkAlignment - 1);
}

}  // namespace

ChunkSpace* ChunkSpace::Create(std::span<std::byte> memory, uint32_t owner) {
  if (memory.size() <= kBookkeepingSize || memory.size() > std::numeric_limits<uint32_t>::max()) {
    return nullptr;
  }
  Poison(&memory[kFirstChunk], memory.size() - kFirstChunk);
  return new (memory.data()) ChunkSpace(memory, owner);
}

ChunkSpace::ChunkSpace(std::span<std::byte> memory, uint32_t owner)
    : memory_(memory.data()),
      magic_(SpaceMagic()),
      owner_tag_(owner ^ kOwnerTagMask),
      end_(static_cast<ChunkOffset>(memory.size()) - kChunkOverhead),
      top_(kFirstChunk),
      free_bytes_(end_ - top_),
      bins_(memory_) {
  memory_.Store(top_ + kHead, (end_ - top_) | kPreviousInUse);
}

void* ChunkSpace::Allocate(size_t size) {
  if (size >= kRequestLimit || magic_ != SpaceMagic()) return nullptr;
  const uint32_t chunk_size = ChunkSizeFor(size);
  const ChunkOffset chunk = Take(chunk_size);
  if (chunk == kNoChunk) return nullptr;
  free_bytes_ -= chunk_size;
  return HandOut(chunk, chunk_size, size);
}

BlockHealth ChunkSpace::HeapCheckBlock(const void* block) const {
  if (magic_ != SpaceMagic() || !IsLive(block)) return BlockHealth::kNotLive;
  return IsGuardIntact(ChunkOf(block)) ? BlockHealth::kGood : BlockHealth::kOverrun;
}

void ChunkSpace::Free(void* block) {
  ChunkOffset chunk = ChunkOf(block);
  uint32_t size = memory_.SizeOf(chunk);
  Poison(block, size - kChunkOverhead);
  free_bytes_ += size;
  // The head may end up inside a larger free chunk, where a second free must not take it for live.
  memory_.Clear(chunk, kInUse);
  if (!memory_.Has(chunk, kPreviousInUse)) {
    const uint32_t previous_size = memory_.Load(chunk + kPreviousFoot);
    chunk -= previous_size;
    size += previous_size;
    bins_.Remove(chunk, previous_size);
  }
  Release(chunk, size);
}

void* ChunkSpace::Reallocate(void* block, size_t size) {
  if (size >= kRequestLimit) return nullptr;
  const ChunkOffset chunk = ChunkOf(block);
  const uint32_t old_size = memory_.SizeOf(chunk);
  const uint32_t new_size = ChunkSizeFor(size);
  const size_t usable = old_size - kChunkOverhead;
  if (ResizeInPlace(chunk, new_size)) {
    free_bytes_ = free_bytes_ + old_size - new_size;
    Poison(block, usable);
    return HandOut(chunk, new_size, size);
  }
  void* moved = Allocate(size);
  if (moved == nullptr) return nullptr;
  Unpoison(block, usable);
  std::memcpy(moved, block, std::min(size, usable));
  Free(block);
  return moved;
}

ChunkOffset ChunkSpace::ChunkOf(const void* block) const {
  return static_cast<ChunkOffset>(static_cast<const std::byte*>(block) - memory_.At(0)) -
         kChunkOverhead;
}

bool ChunkSpace::IsLive(const void* block) const {
  const uintptr_t offset =
      reinterpret_cast<uintptr_t>(block) - reinterpret_cast<uintptr_t>(memory_.At(0));
  if (offset <= kFirstChunk || offset >= top_ || offset % kChunkAlignment != 0) return false;
  const ChunkOffset chunk = ChunkOf(block);
  const uint32_t size = memory_.SizeOf(chunk);
  return memory_.Has(chunk, kInUse) && size != 0 && size <= top_ - chunk &&
         memory_.Load(chunk + size + kPreviousFoot) == owner_tag_;
}

bool ChunkSpace::IsGuardIntact(ChunkOffset chunk) const {
  if (!memory_.Has(chunk, kGuarded)) return true;
  const uint32_t last = chunk + memory_.SizeOf(chunk) - 1;
  const uint32_t fillers = kGuardCountBase - memory_.LoadByte(last);
  if (fillers > kMaxGuardFillers) return false;
  for (uint32_t offset = last - fillers; offset < last; ++offset) {
    if (memory_.LoadByte(offset) != kGuardFiller) return false;
  }
  return true;
}

ChunkOffset ChunkSpace::Take(uint32_t size) {
  const ChunkOffset chunk = bins_.BestFit(size);
  if (chunk == kNoChunk) {
    const ChunkOffset old_top = top_;
    return MoveTop(old_top, size) ? old_top : kNoChunk;
  }
  const uint32_t found = memory_.SizeOf(chunk);
  bins_.Remove(chunk, found);
  if (found > size) {
    Release(chunk + size, found - size);
  } else {
    memory_.Set(chunk + size, kPreviousInUse);
  }
  return chunk;
}

bool ChunkSpace::MoveTop(ChunkOffset chunk, uint32_t size) {
  if (size > end_ - chunk) return false;
  top_ = chunk + size;
  memory_.Store(top_ + kHead, (end_ - top_) | kPreviousInUse);
  return true;
}

bool ChunkSpace::ResizeInPlace(ChunkOffset chunk, uint32_t size) {
  const uint32_t old_size = memory_.SizeOf(chunk);
  if (chunk + old_size == top_) return MoveTop(chunk, size);
  if (size < old_size) Release(chunk + size, old_size - size);
  return size <= old_size;
}

void* ChunkSpace::HandOut(ChunkOffset chunk, uint32_t size, size_t request) {
  const size_t slack = size - kChunkOverhead - request;
  const uint32_t previous_in_use = memory_.Load(chunk + kHead) & kPreviousInUse;
  memory_.Store(chunk + kHead, size | previous_in_use | kInUse | (slack != 0 ? kGuarded : 0));
  memory_.Store(chunk + size + kPreviousFoot, owner_tag_);

  std::byte* block = memory_.At(chunk + kChunkOverhead);
  Unpoison(block, request + slack);
  if (slack != 0) {
    std::memset(block + request, kGuardFiller, slack - 1);
    block[request + slack - 1] = static_cast<std::byte>(kGuardCountBase - (slack - 1));
    Poison(block + request, slack);
  }
  return block;
}

void ChunkSpace::Release(ChunkOffset chunk, uint32_t size) {
  const ChunkOffset next = chunk + size;
  if (next == top_) {
    MoveTop(chunk, 0);
    return;
  }
  if (memory_.Has(next, kInUse)) {
    memory_.Clear(next, kPreviousInUse);
  } else {
    const uint32_t next_size = memory_.SizeOf(next);
    bins_.Remove(next, next_size);
    size += next_size;
  }
  memory_.Store(chunk + kHead, size | kPreviousInUse);
  memory_.Store(chunk + size + kPreviousFoot, size);
  bins_.Insert(chunk, size);
}

}  // namespace orv::oyl
