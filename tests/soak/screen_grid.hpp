#pragma once
// The emulator's screen taken at one moment, cell by cell, so that the checks read a
// plain grid (and two screens compare as values).
#include <string>
#include <vector>

#include "e2e/harness/emulated_screen.hpp"

namespace zobrilla::soak {

struct ScreenGrid {
  e2e::TerminalSize size;
  std::vector<e2e::Cell> cells;  // line after line
  int cursor_line = 1;
  int cursor_column = 1;
  bool cursor_visible = true;
  int cursor_shape = 1;

  explicit ScreenGrid(const e2e::EmulatedScreen& screen);

  const e2e::Cell& cell(int line, int column) const {
    return cells[static_cast<std::size_t>((line - 1) * size.columns + column - 1)];
  }
  std::string line(int number) const;
  // The first cell where two screens of the same size differ, as "line L, column C:
  // "a" 7/0 against "b" 7/0"; empty when they are the same.
  std::string first_difference(const ScreenGrid& other) const;
};

}  // namespace zobrilla::soak
