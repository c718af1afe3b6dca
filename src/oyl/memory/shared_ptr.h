// Shared ownership of an object on the global heap.
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "oyl/memory/unique_ptr.h"

namespace orv::oyl {

// What the owners of one object share.
struct SharedControl {
  SharedControl(void* owned, void (*destroy)(void*)) : object(owned), deleter(destroy) {}

  void AddUse() { use_count.fetch_add(1, std::memory_order_relaxed); }
  // The last use destroys the object, and then this block.
  void ReleaseUse();

  void* const object;
  std::atomic<uint32_t> use_count = 1;
  std::atomic<uint32_t> weak_count = 1;  // The uses together count as one.
  void (*const deleter)(void* object);
};

// The counts are atomic: copies of one pointer may be made and dropped on different threads.
template <typename T>
class SharedPtr {
 public:
  SharedPtr() = default;

  // Takes over `object`. Without memory for the control block the object is destroyed and the
  // pointer is empty.
  template <typename U>
  explicit SharedPtr(UniquePtr<U> object) {
    if (!object) return;
    constexpr auto kDestroy = [](void* owned) { HeapDeleter()(static_cast<U*>(owned)); };
    control_ = MakeUnique<SharedControl>(object.get(), kDestroy).release();
    if (control_ != nullptr) object_ = object.release();
  }

  SharedPtr(const SharedPtr& other) : object_(other.object_), control_(other.control_) {
    if (control_ != nullptr) control_->AddUse();
  }
  SharedPtr(SharedPtr&& other) noexcept { Swap(other); }

  template <typename U>
  requires std::is_convertible_v<U*, T*> SharedPtr(SharedPtr<U> other)  // NOLINT(*-explicit-*)
      : object_(std::exchange(other.object_, nullptr)),
        control_(std::exchange(other.control_, nullptr)) {}

  SharedPtr& operator=(SharedPtr other) noexcept {
    Swap(other);
    return *this;
  }

  ~SharedPtr() {
    if (control_ != nullptr) control_->ReleaseUse();
  }

  void Reset() { *this = SharedPtr(); }

  T* get() const { return object_; }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  template <typename U>
  friend class SharedPtr;

  void Swap(SharedPtr& other) {
    std::swap(object_, other.object_);
    std::swap(control_, other.control_);
  }

  T* object_ = nullptr;
  SharedControl* control_ = nullptr;
};

// Empty when the heap has no room.
template <typename T, typename... Args>
[[nodiscard]] SharedPtr<T> MakeShared(Args&&... args) {
  return SharedPtr<T>(MakeUnique<T>(std::forward<Args>(args)...));
}

}  // namespace orv::oyl
