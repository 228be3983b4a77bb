// The clock: the time of day and a pause.
#pragma once
#include <chrono>

namespace zobrilla {

struct TimeOfDay {
  int hours = 0;       // 0 to 23
  int minutes = 0;     // 0 to 59
  int seconds = 0;     // 0 to 59
  int hundredths = 0;  // 0 to 99
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay time_of_day() = 0;  // local time
  // Time on a clock that never goes back (nor jumps with the time of day), from an arbitrary
  // start: for the gaps between events.
  virtual std::chrono::milliseconds steady_time() = 0;
  virtual void pause(std::chrono::milliseconds length) = 0;
};

}  // namespace zobrilla
