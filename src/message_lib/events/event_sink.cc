#include "message_lib/events/event_sink.h"

#include <initializer_list>

namespace orv::message_lib {

bool EventSink::ServeOnePass() {
  if (queue_.WaitNotEmpty() != 0) return false;
  for (const Lane lane : {Lane::kUrgent, Lane::kNormal}) {
    BoundedQueue::Item item;
    if (!queue_.TryTake(item, lane)) continue;
    if (!item) {
      OnEventLost();
      continue;
    }
    const auto& event = static_cast<const JobEvent&>(*item);
    OnEvent(event);
    if (event.GetCode() == MavMessageJobEvent::kQuit) OnQuit();
  }
  return true;
}

}  // namespace orv::message_lib
