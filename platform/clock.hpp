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
  virtual void pause(std::chrono::milliseconds length) = 0;
};

}  // namespace zobrilla
