#include "soak/repaint_check.hpp"

#include <string>

#include "e2e/harness/escaped.hpp"

namespace zobrilla::soak {
namespace {

// What a shell or another program may have left: every cell written in other colours,
// the colours left set, the cursor somewhere and perhaps hidden.
std::string junk(e2e::TerminalSize size, std::uint64_t choice) {
  constexpr std::string_view fillers = "#@%&Z9";
  std::string bytes = "\x1b[1;" + std::to_string(31 + choice % 6) + ";" + std::to_string(42 + choice % 5) + "m";
  for (int line = 1; line <= size.lines; ++line) {
    bytes += "\x1b[" + std::to_string(line) + "H";
    bytes += std::string(static_cast<std::size_t>(size.columns - (line == size.lines)), fillers[(choice + line) % fillers.size()]);
  }
  bytes += "\x1b[" + std::to_string(1 + choice % size.lines) + ";" + std::to_string(1 + choice % size.columns) + "H";
  if (choice % 2 == 1) bytes += "\x1b[?25l";
  return bytes;
}

}  // namespace

std::optional<Finding> check_repaint(const ScreenGrid& before, std::string_view repaint_bytes, std::uint64_t junk_choice) {
  e2e::EmulatedScreen fresh(before.size, [](std::string_view) {});
  fresh.feed(junk(before.size, junk_choice));
  fresh.feed(repaint_bytes);
  const std::string difference = before.first_difference(ScreenGrid(fresh));
  if (difference.empty()) return std::nullopt;
  return Finding{"repaint", "a fresh terminal given only the repaint differs from the screen it repaints at " +
                                difference + "; the repaint: " + e2e::escaped_tail(repaint_bytes, 600)};
}

}  // namespace zobrilla::soak
