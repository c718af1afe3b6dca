#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "oyl/runtime/runtime.h"

namespace orv::oyl {

// Static storage for an object that lives from its static initialiser to the runtime's shut-down,
// rather than from load to unload. Declare it `constinit`.
template <typename T>
class StaticObject {
 public:
  // Builds the object and registers its destruction.
  template <typename... Args>
  void Create(Args&&... args) {
    CreateUnregistered(std::forward<Args>(args)...);
    AtShutdown(this, [](void* self) { static_cast<StaticObject*>(self)->Destroy(); });
  }

  // For an owner that registers a handler of its own, which calls Destroy().
  template <typename... Args>
  void CreateUnregistered(Args&&... args) {
    object_ = new (storage_) T(std::forward<Args>(args)...);
  }

  void Destroy() {
    object_->~T();
    object_ = nullptr;
  }

  // Null outside the object's life.
  T* get() const { return object_; }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }

 private:
  T* object_ = nullptr;
  alignas(T) std::byte storage_[sizeof(T)] = {};
};

}  // namespace orv::oyl
