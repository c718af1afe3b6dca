// For events and records whose copy needs memory, and which therefore have
// `[[nodiscard]] bool CopyFrom(const T&)` in place of a copy constructor.
#pragma once

#include <algorithm>
#include <cstddef>

#include "oyl/events/event_base.h"
#include "oyl/memory/shared_ptr.h"
#include "oyl/memory/vector.h"

namespace orv::message_lib {

// The body of such a type's Clone().
template <typename T>
[[nodiscard]] oyl::SharedPtr<oyl::EventBase> CloneOf(const T& source) {
  oyl::SharedPtr<T> clone = oyl::MakeShared<T>();
  if (!clone || !clone->CopyFrom(source)) return {};
  return clone;
}

// A list of such records, which is one itself. It is valid when all of them are.
template <typename T>
struct RecordList final : oyl::EventBase {
  [[nodiscard]] bool CopyFrom(const RecordList& source) {
    if (!items.Resize(source.items.size())) return false;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i].CopyFrom(source.items[i])) return false;
    }
    return true;
  }
  oyl::SharedPtr<EventBase> Clone() const override { return CloneOf(*this); }
  bool IsValid() const override {
    return std::all_of(items.begin(), items.end(), [](const T& item) { return item.IsValid(); });
  }

  oyl::Vector<T> items;
};

}  // namespace orv::message_lib
