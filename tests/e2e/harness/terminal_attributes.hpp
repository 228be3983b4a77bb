#pragma once
#include <termios.h>

#include <ostream>

namespace zobrilla::e2e {

// A terminal's modes (termios), comparable and printable in test messages.
struct TerminalAttributes {
  termios modes{};

  bool line_editing() const { return (modes.c_lflag & ICANON) != 0; }
  friend bool operator==(const TerminalAttributes& a, const TerminalAttributes& b);
};

void PrintTo(const TerminalAttributes& attributes, std::ostream* out);

}  // namespace zobrilla::e2e
