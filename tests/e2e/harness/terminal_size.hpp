/*
 * Holds a terminal's size, lines first, but prints columns first: the default shows as 80 x 25.
 */
#pragma once
#include <ostream>

namespace zobrilla::e2e {

struct TerminalSize {
  int lines = 25;
  int columns = 80;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

inline void PrintTo(const TerminalSize& size, std::ostream* out) { *out << size.columns << " x " << size.lines; }

}  // namespace zobrilla::e2e
