/*
 * Puts a lock, failure counts and a peak-use figure around a chunk space. The constructor takes
 * memory from the caller or the platform, enters its range in a table of eight live heaps and then
 * builds the space in it. Requests run under the heap's own lock, while HeapOwnerOf() searches the
 * table without one.
 */
#include "oyl/memory/heap_allocator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <utility>

#include "oyl/memory/chunk_space.h"
#include "platform/memory_block.h"
#include "platform/seam.h"

namespace orv::oyl {
namespace {

// Where a live heap's blocks lie. The range is kept here so that a search touches no heap, which
// another thread may be destroying.
struct LiveHeap {
  std::atomic<HeapAllocator*> heap = nullptr;
  std::atomic<uintptr_t> start = 0;
  std::atomic<size_t> size = 0;
};

constinit std::array<LiveHeap, 8> live_heaps;
constinit std::atomic<uint32_t> last_heap_id = 0;

bool AddLiveHeap(HeapAllocator* heap, std::span<std::byte> range) {
  for (LiveHeap& entry : live_heaps) {
    // Reset for each entry, since a failed exchange overwrites it with the heap found there.
    HeapAllocator* none = nullptr;
    if (!entry.heap.compare_exchange_strong(none, heap)) continue;
    entry.start = reinterpret_cast<uintptr_t>(range.data());
    // Written last: until then the size is 0 and a search skips the entry.
    entry.size = range.size();
    return true;
  }
  return false;
}

void RemoveLiveHeap(const HeapAllocator* heap) {
  for (LiveHeap& entry : live_heaps) {
    if (entry.heap != heap) continue;
    // Goes to 0 before the entry is released, so that the next heap to claim it does not start
    // with the old range.
    entry.size = 0;
    entry.heap = nullptr;
  }
}

std::span<std::byte> AlignedPart(void* base, size_t size) {
  // std::align() moves base up and takes the skipped bytes off size; the tail is cut below. Were
  // the alignment 16, 100 bytes at 0x1008 would become 92 at 0x1010, then 80.
  if (base == nullptr || std::align(kChunkAlignment, 0, base, size) == nullptr) return {};
  return {static_cast<std::byte*>(base), size - size % kChunkAlignment};
}

bool IsAllocationRefused(size_t size) {
  return platform::InjectedError(platform::Call::kHeapAlloc, static_cast<int64_t>(size)) != 0;
}

}  // namespace

HeapAllocator::HeapAllocator(void* base, size_t size, const char* name, const HeapOptions& options)
    : name_(name), options_(options) {
  if (base == nullptr) {
    // Rounds up to whole pages: one byte more than a page becomes two pages.
    size = (size + platform::kPageSize - 1) / platform::kPageSize * platform::kPageSize;
    const uint32_t type =
        options.kind == kSharedHeapKind ? platform::kMemoryTypeShared : platform::kMemoryTypeCached;
    platformBlock_ = platform::AllocMemoryBlock(name, type, size);
    base = platform::MemoryBlockBase(platformBlock_);
  }
  range_ = AlignedPart(base, size);
  // With the table full, space_ stays null and allocations fail. Ids start at 1.
  if (AddLiveHeap(this, range_)) space_ = ChunkSpace::Create(range_, ++last_heap_id);
}

HeapAllocator::~HeapAllocator() {
  RemoveLiveHeap(this);
  // The memory goes back to its owner, who must be able to touch it under the address sanitizer.
  Unpoison(range_.data(), range_.size());
  if (platformBlock_ > 0) platform::FreeMemoryBlock(platformBlock_);
}

void* HeapAllocator::Alloc(size_t size) {
  const bool refused = space_ == nullptr || IsAllocationRefused(size);
  ScopedLock lock(lock_);
  // An injected refusal passes through here too, so it is counted like real exhaustion.
  return NoteAllocation(refused ? nullptr : space_->Allocate(size));
}

void* HeapAllocator::Realloc(void* block, size_t size) {
  if (block == nullptr) return Alloc(size);
  const bool refused = IsAllocationRefused(size);
  ScopedLock lock(lock_);
  // Also false when space_ is null, so the call below needs no test for that.
  if (!Admit(block)) return nullptr;
  return NoteAllocation(refused ? nullptr : space_->Reallocate(block, size));
}

void HeapAllocator::Free(void* block) {
  if (block == nullptr) return;
  ScopedLock lock(lock_);
  if (Admit(block)) space_->Free(block);
}

size_t HeapAllocator::FreeBytes() const {
  ScopedLock lock(lock_);
  return space_ == nullptr ? 0 : space_->free_bytes();
}

size_t HeapAllocator::TakePeakUse() {
  ScopedLock lock(lock_);
  // Restarts the peak at the present use. With a peak of 500 and 200 in use, this answers 500 and
  // keeps 200.
  return std::max(std::exchange(peak_use_, BytesInUse()), BytesInUse());
}

uint32_t HeapAllocator::FailureReports() const {
  ScopedLock lock(lock_);
  return failure_reports_;
}

bool HeapAllocator::Admit(const void* block) {
  const BlockHealth health =
      space_ == nullptr ? BlockHealth::kNotLive : space_->HeapCheckBlock(block);
  // An overrun block is counted here but still admitted. The caller holds the lock.
  if (health != BlockHealth::kGood) ++failure_reports_;
  return health != BlockHealth::kNotLive;
}

void* HeapAllocator::NoteAllocation(void* block) {
  if (block == nullptr && !options_.quiet) ++failure_reports_;
  peak_use_ = std::max(peak_use_, BytesInUse());
  return block;
}

size_t HeapAllocator::BytesInUse() const {
  return space_ == nullptr ? 0 : range_.size() - space_->free_bytes();
}

// A heap may lie inside a block of another, and the inner one is then the owner. No block begins
// where its own heap does.
HeapAllocator* HeapOwnerOf(const void* block) {
  HeapAllocator* owner = nullptr;
  uintptr_t nearest = UINTPTR_MAX;
  for (const LiveHeap& entry : live_heaps) {
    const size_t size = entry.size;
    // An address below the start wraps round to a huge offset and fails the size test. With heaps
    // at 0x1000 (size 0x1000) and 0x1400 (size 0x200), block 0x1450 has offsets 0x450 and 0x50, so
    // the inner heap wins; block 0x1400 has offset 0 in the inner one and goes to the outer.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(block) - entry.start;
    if (offset == 0 || offset >= std::min(size, nearest)) continue;
    owner = entry.heap;
    nearest = offset;
  }
  return owner;
}

}  // namespace orv::oyl
