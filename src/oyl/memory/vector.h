#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

#include "oyl/memory/global_heap.h"

namespace orv::oyl {

// A growable array on the global heap. Whatever can need memory answers false, changing nothing,
// when there is none; for that reason a vector is moved but never copied implicitly.
template <typename T>
class Vector {
 public:
  constexpr Vector() = default;
  Vector(Vector&& other) noexcept { Swap(other); }
  Vector& operator=(Vector&& other) noexcept {
    Vector(std::move(other)).Swap(*this);
    return *this;
  }
  ~Vector() {
    Clear();
    GlobalHeapFree(data_);
  }

  // Makes room for exactly `capacity` elements, unless there is that much already.
  [[nodiscard]] bool Reserve(size_t capacity) {
    if (capacity <= capacity_) return true;
    if (capacity > kGlobalHeapSize) return false;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): T may be a pointer.
    T* data = static_cast<T*>(GlobalHeapAlloc(capacity * sizeof(T)));
    if (data == nullptr) return false;
    std::uninitialized_move(begin(), end(), data);
    std::destroy(begin(), end());
    GlobalHeapFree(std::exchange(data_, data));
    capacity_ = capacity;
    return true;
  }

  // New elements are value-initialised: numbers are zero.
  [[nodiscard]] bool Resize(size_t size) {
    if (!Reserve(size)) return false;
    Shrink(size);
    std::uninitialized_value_construct(end(), data_ + size);
    size_ = size;
    return true;
  }

  // Replaces the elements with copies of `elements`, which must lie outside the vector.
  [[nodiscard]] bool Assign(std::span<const T> elements) {
    if (!Reserve(elements.size())) return false;
    Clear();
    std::uninitialized_copy(elements.begin(), elements.end(), data_);
    size_ = elements.size();
    return true;
  }

  [[nodiscard]] bool PushBack(T element) {
    if (size_ == capacity_ && !Reserve(std::max(kFirstCapacity, 2 * capacity_))) return false;
    std::construct_at(data_ + size_++, std::move(element));
    return true;
  }

  // Removes one element, keeping the order of the others.
  void Erase(size_t index) {
    std::move(begin() + index + 1, end(), begin() + index);
    Shrink(size_ - 1);
  }

  template <typename Predicate>
  void EraseIf(Predicate predicate) {
    Shrink(std::remove_if(begin(), end(), predicate) - begin());
  }

  // Destroys the elements beyond the first `size`, from the last to the first. Storage is kept.
  void Shrink(size_t size) {
    while (size_ > size) std::destroy_at(data_ + --size_);
  }
  void Clear() { Shrink(0); }

  void Swap(Vector& other) {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }

  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  const T* begin() const { return data_; }
  T* end() { return data_ + size_; }
  const T* end() const { return data_ + size_; }
  T& operator[](size_t index) { return data_[index]; }
  const T& operator[](size_t index) const { return data_[index]; }
  T& front() { return data_[0]; }
  T& back() { return data_[size_ - 1]; }

 private:
  static constexpr size_t kFirstCapacity = 10;

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace orv::oyl
