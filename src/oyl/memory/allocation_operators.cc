// The shared object's own operator new and operator delete. Its export list keeps them from the
// host. The module's code allocates through MakeUnique() and its like, because the compiler assumes
// that a plain new never answers null; these make sure that nothing else takes the host's memory.

#include <cstddef>
#include <new>

#include "oyl/memory/global_heap.h"

using orv::oyl::GlobalHeapAlloc;
using orv::oyl::GlobalHeapFree;

void* operator new(size_t size) { return GlobalHeapAlloc(size); }
void* operator new[](size_t size) { return GlobalHeapAlloc(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return GlobalHeapAlloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return GlobalHeapAlloc(size); }

void operator delete(void* block) noexcept { GlobalHeapFree(block); }
void operator delete[](void* block) noexcept { GlobalHeapFree(block); }
void operator delete(void* block, size_t) noexcept { GlobalHeapFree(block); }
void operator delete[](void* block, size_t) noexcept { GlobalHeapFree(block); }
