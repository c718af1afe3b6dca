/*
 * Keeps one heap in static storage and passes allocations to it, answering null while it does not
 * exist. Freeing looks the heap up by the block's address instead, so a block of another live heap
 * goes back to its own.
 */
#include "oyl/memory/global_heap.h"

#include "oyl/memory/heap_allocator.h"
#include "oyl/runtime/static_object.h"

namespace orv::oyl {
namespace {

constinit StaticObject<HeapAllocator> global_heap;

}  // namespace

void GlobalHeapCreate() {
  global_heap.CreateUnregistered(nullptr, kGlobalHeapSize, "OrvOylGlobalHeap");
  // Handlers run newest first, so what is registered after this is destroyed while the heap still
  // exists.
  AtShutdown(nullptr, [](void*) { GlobalHeapDestroy(); });
}

void GlobalHeapDestroy() { global_heap.Destroy(); }

HeapAllocator* GlobalHeap() { return global_heap.get(); }

void* GlobalHeapAlloc(size_t size) {
  HeapAllocator* heap = GlobalHeap();
  return heap == nullptr ? nullptr : heap->Alloc(size);
}

void* GlobalHeapRealloc(void* block, size_t size) {
  HeapAllocator* heap = GlobalHeap();
  return heap == nullptr ? nullptr : heap->Realloc(block, size);
}

void GlobalHeapFree(void* block) {
  if (block == nullptr) return;
  HeapAllocator* owner = HeapOwnerOf(block);
  // A block of no heap goes to the global one, which reports it.
  if (owner == nullptr) owner = GlobalHeap();
  if (owner != nullptr) owner->Free(block);
}

}  // namespace orv::oyl
