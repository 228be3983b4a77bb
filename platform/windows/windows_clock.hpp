// The local time of day as Windows keeps it.
#pragma once
#include "platform/clock.hpp"

namespace zobrilla {

class WindowsClock final : public Clock {
 public:
  // GetLocalTime, its milliseconds cut to hundredths.
  TimeOfDay time_of_day() override;
  // GetTickCount64: milliseconds since the system started, never going back.
  std::chrono::milliseconds steady_time() override;
  void pause(std::chrono::milliseconds length) override;
};

}  // namespace zobrilla
