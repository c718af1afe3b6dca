// The 2 MiB heap from which all memory of the module comes. It exists from GlobalHeapCreate() until
// the runtime shuts down. Any thread may call.
#pragma once

#include <cstddef>

namespace orv::oyl {

class HeapAllocator;

inline constexpr size_t kGlobalHeapSize = 0x200000;

// Static initialiser: builds the heap and registers GlobalHeapDestroy() for the shut-down.
void GlobalHeapCreate();
void GlobalHeapDestroy();

// Null while there is no heap.
HeapAllocator* GlobalHeap();

// A block aligned to 16 bytes, or null when the heap has no room.
[[nodiscard]] void* GlobalHeapAlloc(size_t size);
// Null, with `block` as it was, when the heap has no room.
[[nodiscard]] void* GlobalHeapRealloc(void* block, size_t size);
// Gives `block`, which may be null, back to the heap that issued it, global or not.
void GlobalHeapFree(void* block);

}  // namespace orv::oyl
