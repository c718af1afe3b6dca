#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "message_lib/events/job_event.h"
#include "oyl/error.h"
#include "oyl/memory/shared_ptr.h"
#include "oyl/memory/vector.h"
#include "oyl/threads/mutex.h"

namespace orv::message_lib {

enum class Lane { kUrgent = 0, kNormal = 1 };

// Two first-in first-out lanes of events, which any thread fills and one thread empties. It starts
// closed. Its mutex is held only inside its own operations.
//
// An open queue needs no more memory, so an event that could not be copied still takes its turn, as
// an empty pointer: the taker learns of the loss instead of waiting for ever.
class BoundedQueue {
 public:
  using Item = oyl::SharedPtr<oyl::EventBase>;

  // `capacity` is the most events that one lane holds.
  BoundedQueue(const char* name, size_t capacity);

  // False, leaving the queue closed, when there is no memory for the lanes.
  [[nodiscard]] bool Open();
  // Drops the events, releases the lanes and wakes every waiter.
  void Close();

  // Appends a clone of `event`, waiting while the lane is full. Fails with kErrQueueClosed, or with
  // oyl::kErrNoMemory after appending an empty pointer.
  oyl::ResultHolder Put(const JobEvent& event, Lane lane) { return Append(event.Clone(), lane); }
  // As Put(), for an event that could not even be built.
  oyl::ResultHolder PutLost(Lane lane) { return Append({}, lane); }

  // Answers 0 once either lane holds an event, or kErrQueueClosed.
  [[nodiscard]] int32_t WaitNotEmpty();
  // Never waits: false when the lane is empty.
  [[nodiscard]] bool TryTake(Item& event, Lane lane);
  // Drops the events of one lane, which lets a waiting Put() go on.
  void Discard(Lane lane);

 private:
  oyl::ResultHolder Append(Item event, Lane lane);
  oyl::Vector<Item>& Events(Lane lane) { return lanes_[static_cast<size_t>(lane)]; }

  const size_t capacity_;
  bool open_ = false;
  std::array<oyl::Vector<Item>, 2> lanes_;
  oyl::Mutex mutex_;
  oyl::Cond cond_full_;
  oyl::Cond cond_empty_;
};

}  // namespace orv::message_lib
