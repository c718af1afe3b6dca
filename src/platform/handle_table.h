#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>

#include "platform/error.h"

namespace orv::platform {

// Kernel objects of one kind, found by id. The table is static storage that needs no constructor
// and no destructor, so it outlasts every user. A stale id finds nothing, even when its slot has
// been given out again. Thread-safe, but an object must not be removed while it is in use.
template <typename Object, size_t kCapacity>
class HandleTable {
  static_assert(std::is_trivially_destructible_v<Object>);

 public:
  // Answers the id of a new default-constructed object, or kErrTooManyObjects.
  int32_t Add() {
    std::lock_guard lock(mutex_);
    for (size_t index = 0; index < kCapacity; ++index) {
      Slot& slot = slots_[index];
      if (slot.id != 0) continue;
      std::construct_at(&slot.object);
      generation_ = (generation_ + 1) % (kIdBase / kCapacity);
      return slot.id = static_cast<int32_t>(kIdBase + generation_ * kCapacity + index);
    }
    return kErrTooManyObjects;
  }

  // Null for an unknown id.
  Object* Find(int32_t id) {
    std::lock_guard lock(mutex_);
    return id > 0 && SlotOf(id).id == id ? &SlotOf(id).object : nullptr;
  }

  // The id of the first object that `matches`, or kErrNotFound.
  template <typename Predicate>
  int32_t FindId(Predicate matches) {
    std::lock_guard lock(mutex_);
    for (const Slot& slot : slots_) {
      if (slot.id != 0 && matches(slot.object)) return slot.id;
    }
    return kErrNotFound;
  }

  void Remove(int32_t id) {
    std::lock_guard lock(mutex_);
    SlotOf(id).id = 0;
  }

 private:
  // Above every process and thread id of the host.
  static constexpr size_t kIdBase = 0x40000000;

  struct Slot {
    int32_t id = 0;
    Object object;
  };

  Slot& SlotOf(int32_t id) { return slots_[(static_cast<size_t>(id) - kIdBase) % kCapacity]; }

  std::mutex mutex_;
  size_t generation_ = 0;
  std::array<Slot, kCapacity> slots_ = {};
};

}  // namespace orv::platform
