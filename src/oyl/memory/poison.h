// Under the address sanitizer, only the bytes that the heap has handed out may be touched.
// Otherwise all of this is empty.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_ADDRESS_SANITIZER
#endif
#endif

#ifdef ORV_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
// Marks a function that may touch poisoned memory.
#define ORV_IGNORES_POISON [[gnu::no_sanitize_address, gnu::noinline]]
#else
#define ORV_IGNORES_POISON
#endif

namespace orv::oyl {

#ifdef ORV_ADDRESS_SANITIZER
inline void Poison(const void* start, size_t size) { __asan_poison_memory_region(start, size); }
inline void Unpoison(const void* start, size_t size) { __asan_unpoison_memory_region(start, size); }
#else
inline void Poison(const void*, size_t) {}
inline void Unpoison(const void*, size_t) {}
#endif

}  // namespace orv::oyl
