#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/error.h"
#include "platform/seam.h"

namespace orv::test {

using platform::Call;

// The platform's seam, installed for the object's life. Thread-safe. Declare it before whatever
// runs threads, so that it outlives them.
class Faults final : public platform::Seam {
 public:
  Faults();
  ~Faults();

  // Makes the `n`th of `calls` from now on fail (1 is the next one); FailFrom() also each one after
  // it. There is one such plan at a time: a new one replaces the old.
  void FailNth(std::set<Call> calls, int n, int32_t error = platform::kErrIo);
  void FailFrom(std::set<Call> calls, int n, int32_t error = platform::kErrIo);
  // Whether the plan has made a call fail.
  bool Fired() const;
  // Drops the plan, the hooks and the watched details.
  void Lift();

  // Runs `hook(detail)` on the calling thread before each `call`; a result other than 0 fails it.
  void OnCall(Call call, std::function<int32_t(int64_t detail)> hook);

  // Starts recording the details of `call`, which Seen() gives in order.
  void Watch(Call call);
  std::vector<int64_t> Seen(Call call) const;

  // Every delay lasts a `divisor`th of its time. Timed waits are not changed.
  void ShortenDelays(uint32_t divisor = 100);

 private:
  struct Plan {
    std::set<Call> calls;
    int countdown = 0;
    bool lasting = false;
    int32_t error = 0;
    bool fired = false;
  };

  int32_t Intercept(Call call, int64_t detail) override;
  uint32_t ScaleDelay(uint32_t microseconds) override;

  mutable std::mutex mutex_;
  Plan plan_;
  std::map<Call, std::function<int32_t(int64_t)>> hooks_;
  std::map<Call, std::vector<int64_t>> watched_;
  uint32_t delay_divisor_ = 1;
};

}  // namespace orv::test
