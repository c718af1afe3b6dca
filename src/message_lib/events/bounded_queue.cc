#include "message_lib/events/bounded_queue.h"

#include <cstdio>
#include <utility>

#include "message_lib/error.h"

namespace orv::message_lib {
namespace {

std::array<char, 32> PartName(const char* queue, const char* part) {
  std::array<char, 32> name = {};
  std::snprintf(name.data(), name.size(), "%s_%s", queue, part);
  return name;
}

}  // namespace

BoundedQueue::BoundedQueue(const char* name, size_t capacity)
    : capacity_(capacity),
      mutex_(PartName(name, "mutex").data()),
      cond_full_(PartName(name, "cond_full").data(), mutex_),
      cond_empty_(PartName(name, "cond_empty").data(), mutex_) {}

bool BoundedQueue::Open() {
  const oyl::ScopedLock lock(mutex_);
  open_ = Events(Lane::kUrgent).Reserve(capacity_) && Events(Lane::kNormal).Reserve(capacity_);
  return open_;
}

void BoundedQueue::Close() {
  const oyl::ScopedLock lock(mutex_);
  open_ = false;
  lanes_ = {};
  cond_full_.NotifyAll();
  cond_empty_.NotifyAll();
}

oyl::ResultHolder BoundedQueue::Append(Item event, Lane lane) {
  const bool lost = !event;
  const oyl::ScopedLock lock(mutex_);
  while (open_ && Events(lane).size() == capacity_) cond_full_.Wait();
  if (!open_) return oyl::ResultHolder(kErrQueueClosed);
  static_cast<void>(Events(lane).PushBack(std::move(event)));  // Open() reserved the room.
  cond_empty_.NotifyAll();
  return oyl::ResultHolder(lost ? oyl::kErrNoMemory : 0);
}

int32_t BoundedQueue::WaitNotEmpty() {
  const oyl::ScopedLock lock(mutex_);
  while (open_ && Events(Lane::kUrgent).empty() && Events(Lane::kNormal).empty()) {
    cond_empty_.Wait();
  }
  return open_ ? 0 : kErrQueueClosed;
}

bool BoundedQueue::TryTake(Item& event, Lane lane) {
  const oyl::ScopedLock lock(mutex_);
  if (Events(lane).empty()) return false;
  event = std::move(Events(lane).front());
  Events(lane).Erase(0);
  cond_full_.NotifyAll();
  return true;
}

void BoundedQueue::Discard(Lane lane) {
  const oyl::ScopedLock lock(mutex_);
  Events(lane).Clear();
  cond_full_.NotifyAll();
}

}  // namespace orv::message_lib
