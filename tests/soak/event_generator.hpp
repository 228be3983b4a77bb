#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "soak/soak_events.hpp"
#include "soak/soak_run.hpp"

namespace zobrilla::soak {

// How the program is started for a seed: on a terminal or with a redirected input, at a
// common, a random or an extreme window size.
RunSettings settings_for_seed(std::uint64_t seed, bool live);

// About `count` events (the waits not counted) drawn from the seed, following the
// dialogue so that answers are accepted, refused and redone, and ended in order at the
// end: a closing answer, a break, or the end of a redirected input.
std::vector<Event> generate_events(const RunSettings& settings, std::size_t count, std::uint64_t seed);

}  // namespace zobrilla::soak
