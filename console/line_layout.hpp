// The layout of an answer on the text area: the cell of each character.
#pragma once
#include <cstddef>

namespace zobrilla {

// A cell of the display; a column of width + 1 stands for a full line.
struct Cell {
  int line = 1;
  int column = 1;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Where the characters of an answer stand on the text area: the text begins at
// `start_column` of `first_line` and runs on one column a character, wrapping at `width`.
// The first line is less than 1 once it has gone over the top.
struct LineLayout {
  int width = 80;
  int last_text_line = 24;
  long first_line = 1;
  int start_column = 1;

  // The cell of the character at `position` (or of the cursor after it).
  Cell cell_of(std::size_t position) const;
  // Where the cursor stands before the character at `position` is written: after a full
  // line it stays on that line, in column width + 1, so that a line end from there is one
  // line end and a text that fills the text area's last line scrolls only when it goes on.
  Cell writing_place(std::size_t position) const;
  // The first position on the text area: a text longer than it has lost its first lines
  // over the top.
  std::size_t first_visible_position() const;
  // The first position below the text area.
  std::size_t visible_end() const;
  // Whether a text of `length` characters ends above the text area's bottom, not below it.
  bool shows_end_of(std::size_t length) const { return writing_place(length).line <= last_text_line; }

 private:
  long index_of(std::size_t position) const { return start_column - 1 + static_cast<long>(position); }
};

}  // namespace zobrilla
