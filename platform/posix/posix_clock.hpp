// The POSIX clock.
#pragma once
#include "platform/clock.hpp"

namespace zobrilla {

class SystemClock final : public Clock {
 public:
  // A leap second, 60, is given as 59; hundredths are cut, not rounded.
  TimeOfDay time_of_day() override;
  // Setting the system's time does not shift this one.
  std::chrono::milliseconds steady_time() override;
  void pause(std::chrono::milliseconds length) override;
};

}  // namespace zobrilla
