#include "oyl/events/listener_list.h"

namespace orv::oyl {

bool ListenerList::AddListener(EventListener* listener) {
  ScopedLock lock(mutex_);
  return listeners_.PushBack(listener);
}

void ListenerList::RemoveListener(EventListener* listener) {
  ScopedLock lock(mutex_);
  listeners_.EraseIf([listener](const EventListener* entry) { return entry == listener; });
}

void ListenerList::Notify(const EventBase& event) {
  ScopedLock lock(mutex_);
  for (EventListener* listener : listeners_) listener->OnEvent(event);
}

}  // namespace orv::oyl
