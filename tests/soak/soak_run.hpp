#pragma once
// One run of the real program under an event list: the program in a pseudo-terminal under
// a shell with job control, its screen read through libvterm and checked after every wait.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "soak/expectation.hpp"
#include "soak/screen_invariants.hpp"
#include "soak/soak_events.hpp"

namespace zobrilla::soak {

struct RunSettings {
  InputKind input = InputKind::terminal;
  e2e::TerminalSize size{};
  // The live terminal's invariants: a repaint checked after every wait, and a shell that
  // writes over the screen while the program is stopped.
  bool live = false;
};

struct RunResult {
  std::optional<Finding> finding;
  std::size_t failing_event = 0;  // the events up to this index were carried out
  std::string described;           // the program as it stood at the finding
  std::string terminal_bytes;      // all the program wrote to the terminal, up to the finding
  std::size_t events = 0;          // carried out, the waits not counted
  std::size_t waits = 0;
};

// Ends the program in order when the list does not: a break (and a key for the closing
// wait) at the terminal, the end of a redirected input.
RunResult run_events(const RunSettings& settings, const std::vector<Event>& events);

// The reason an event list cannot be run as it stands (an unknown key), or nothing.
std::optional<std::string> invalid_event(const RunSettings& settings, const std::vector<Event>& events);

}  // namespace zobrilla::soak
