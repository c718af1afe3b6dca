// Sole ownership of an object on the global heap.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "oyl/memory/global_heap.h"

namespace orv::oyl {

// Destroys an object that MakeUnique() built, also through a base with a virtual destructor.
struct HeapDeleter {
  template <typename T>
  void operator()(T* object) const {
    void* block = object;
    if constexpr (std::is_polymorphic_v<T>) block = dynamic_cast<void*>(object);
    object->~T();
    GlobalHeapFree(block);
  }
};

template <typename T>
using UniquePtr = std::unique_ptr<T, HeapDeleter>;

// Null when the heap has no room; the arguments are then untouched. Without arguments a plain
// record comes zero-filled.
template <typename T, typename... Args>
[[nodiscard]] UniquePtr<T> MakeUnique(Args&&... args) {
  static_assert(alignof(T) <= 16);
  void* block = GlobalHeapAlloc(sizeof(T));
  if (block == nullptr) return nullptr;
  return UniquePtr<T>(new (block) T(std::forward<Args>(args)...));
}

}  // namespace orv::oyl
