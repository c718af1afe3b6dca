#pragma once

#include "oyl/memory/shared_ptr.h"

namespace orv::oyl {

// The base of whatever travels through event queues and listener lists. An event belongs to one
// thread at a time: it crosses to another only as a clone.
class EventBase {
 public:
  EventBase() = default;
  EventBase(const EventBase&) = default;
  EventBase& operator=(const EventBase&) = default;
  virtual ~EventBase() = default;

  // A complete copy on the global heap, or an empty pointer when there is no memory for one.
  [[nodiscard]] virtual SharedPtr<EventBase> Clone() const { return MakeShared<EventBase>(); }

  virtual bool IsValid() const { return false; }
};

}  // namespace orv::oyl
