#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace orv::message_lib {

// A calendar date and time. All zero stands for none.
class DateTimeValue {
 public:
  static constexpr uint32_t kMicrosecondsPerMillisecond = 1000;

  DateTimeValue() = default;
  DateTimeValue(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute,
                uint16_t second, uint16_t millisecond)
      : time_{year, month, day, hour, minute, second, millisecond * kMicrosecondsPerMillisecond} {}

  void Set(const platform::DateTime& time) { time_ = time; }
  const platform::DateTime& Get() const { return time_; }
  // Rounds down.
  uint16_t GetMillisecond() const {
    return static_cast<uint16_t>(time_.microsecond / kMicrosecondsPerMillisecond);
  }

 private:
  platform::DateTime time_;
};

}  // namespace orv::message_lib
