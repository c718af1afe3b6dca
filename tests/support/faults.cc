/*
 * Stands between the platform layer and the system: platform calls arrive in Intercept(), which
 * records watched details, then applies the failure plan, then runs a hook. One mutex guards this
 * state, because calls may come from several threads.
 */
#include "support/faults.h"

#include <utility>

namespace orv::test {

Faults::Faults() { platform::installed_seam = this; }

// Clears the seam without restoring an earlier one, so two of these objects must not overlap.
Faults::~Faults() { platform::installed_seam = nullptr; }

void Faults::FailNth(std::set<Call> calls, int n, int32_t error) {
  std::lock_guard lock(mutex_);
  // Replacing the whole plan also resets `fired`.
  plan_ = {.calls = std::move(calls), .countdown = n, .lasting = false, .error = error};
}

void Faults::FailFrom(std::set<Call> calls, int n, int32_t error) {
  std::lock_guard lock(mutex_);
  plan_ = {.calls = std::move(calls), .countdown = n, .lasting = true, .error = error};
}

bool Faults::Fired() const {
  std::lock_guard lock(mutex_);
  return plan_.fired;
}

void Faults::Lift() {
  std::lock_guard lock(mutex_);
  plan_ = {};
  hooks_.clear();
  watched_.clear();
}

void Faults::OnCall(Call call, std::function<int32_t(int64_t detail)> hook) {
  std::lock_guard lock(mutex_);
  hooks_[call] = std::move(hook);
}

void Faults::Watch(Call call) {
  std::lock_guard lock(mutex_);
  watched_[call].clear();
}

std::vector<int64_t> Faults::Seen(Call call) const {
  std::lock_guard lock(mutex_);
  // Throws std::out_of_range unless Watch() was called for `call` since the last Lift().
  return watched_.at(call);
}

void Faults::ShortenDelays(uint32_t divisor) {
  std::lock_guard lock(mutex_);
  delay_divisor_ = divisor;
}

int32_t Faults::Intercept(Call call, int64_t detail) {
  std::unique_lock lock(mutex_);
  if (const auto watched = watched_.find(call); watched != watched_.end()) {
    watched->second.push_back(detail);
  }
  // With n = 2 the first matching call brings the countdown to 1 and passes, and the second brings
  // it to 0 and fails. After that only a lasting plan fails more calls, and the countdown rests.
  if (plan_.calls.contains(call) && (plan_.fired ? plan_.lasting : --plan_.countdown == 0)) {
    plan_.fired = true;
    return plan_.error;
  }
  const auto found = hooks_.find(call);
  if (found == hooks_.end()) return 0;
  // A hook may block, or use this object.
  const auto hook = found->second;
  lock.unlock();
  return hook(detail);
}

uint32_t Faults::ScaleDelay(uint32_t microseconds) {
  std::lock_guard lock(mutex_);
  // Rounds down, so a delay shorter than the divisor becomes 0.
  return microseconds / delay_divisor_;
}

}  // namespace orv::test
