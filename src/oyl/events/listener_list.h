#pragma once

#include <cstddef>

#include "oyl/events/event_base.h"
#include "oyl/memory/vector.h"
#include "oyl/threads/mutex.h"

namespace orv::oyl {

class EventListener {
 public:
  virtual ~EventListener() = default;

  // `event` lives only until this returns.
  virtual void OnEvent(const EventBase& event) = 0;
};

class EventBroadcaster {
 public:
  virtual ~EventBroadcaster() = default;

  // The listener is not owned. False when there is no memory.
  [[nodiscard]] virtual bool AddListener(EventListener* listener) = 0;
  virtual void RemoveListener(EventListener* listener) = 0;
  virtual void Notify(const EventBase& event) = 0;
};

// Thread-safe. Its mutex is held while listeners run, so a listener must not use the same list.
class ListenerList : public EventBroadcaster {
 public:
  explicit ListenerList(const char* mutex_name) : mutex_(mutex_name) {}

  // A listener that is added twice hears each event twice.
  [[nodiscard]] bool AddListener(EventListener* listener) override;
  // Removes every entry of `listener`.
  void RemoveListener(EventListener* listener) override;
  // Calls the listeners on this thread, in the order of their addition.
  void Notify(const EventBase& event) override;

 private:
  Vector<EventListener*> listeners_;
  Mutex mutex_;
};

}  // namespace orv::oyl
