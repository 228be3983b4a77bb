#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "soak/soak_events.hpp"

namespace zobrilla::soak {

// Whether a list still fails as the first one did: the event at which it does, or nothing.
using StillFails = std::function<std::optional<std::size_t>(const std::vector<Event>&)>;

struct ShrinkBudget {
  std::size_t trials = 400;
  std::chrono::seconds time{600};
};

struct Shrunk {
  std::vector<Event> events;
  std::size_t trials = 0;
};

// The shortest list found that still fails: the events after the failure dropped, then
// ever smaller runs of events taken out (delta debugging), then each event made simpler
// (a key no longer cut, a typed text shortened).  `failing_event` is where `events` failed.
Shrunk shrink(std::vector<Event> events, std::size_t failing_event, const StillFails& still_fails, ShrinkBudget budget);

}  // namespace zobrilla::soak
