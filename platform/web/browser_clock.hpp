// The browser's clock.
#pragma once
#include "platform/clock.hpp"

namespace zobrilla {

// The browser's local time of day, to the hundredth.
class BrowserClock final : public Clock {
 public:
  TimeOfDay time_of_day() override;
  std::chrono::milliseconds steady_time() override;
  // Gives the page its turn while it lasts.
  void pause(std::chrono::milliseconds length) override;
};

}  // namespace zobrilla
