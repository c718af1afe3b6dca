#pragma once

#include "message_lib/events/bounded_queue.h"
#include "message_lib/events/job_event.h"
#include "oyl/error.h"

namespace orv::message_lib {

// Something that receives events through a queue of its own and serves them on one thread: a job,
// or the library's thread. Any thread may post while the object lives; a post fails as
// BoundedQueue::Put() does.
class EventSink {
 public:
  explicit EventSink(const char* queue_name) : queue_(queue_name, kLaneCapacity) {}
  virtual ~EventSink() = default;

  // Serves the event at once, on the calling thread.
  void SendEvent(const JobEvent& event) { OnEvent(event); }
  oyl::ResultHolder PostEvent(const JobEvent& event) { return queue_.Put(event, Lane::kNormal); }
  oyl::ResultHolder PostUrgentEvent(const JobEvent& event) {
    return queue_.Put(event, Lane::kUrgent);
  }

  static constexpr size_t kLaneCapacity = 128;

 protected:
  virtual void OnEvent(const JobEvent& /*event*/) {}
  // Called in place of OnEvent() for an event that got no memory.
  virtual void OnEventLost() {}
  // Called after a Quit event has been served.
  virtual void OnQuit() = 0;

  // Waits for an event, then serves one of each lane, the urgent one first. False, with nothing
  // served, when the queue is closed.
  [[nodiscard]] bool ServeOnePass();

  BoundedQueue& queue() { return queue_; }

 private:
  BoundedQueue queue_;
};

}  // namespace orv::message_lib
