// Where each character of an answer stands on the text area.
#include "console/line_layout.hpp"

#include <algorithm>

namespace zobrilla {

Cell LineLayout::cell_of(std::size_t position) const {
  // With width 80 and start_column 3, position 78 has index 80: column 1 of the next line.
  const long index = index_of(position);
  return {static_cast<int>(first_line + index / width), static_cast<int>(index % width + 1)};
}

Cell LineLayout::writing_place(std::size_t position) const {
  const long index = index_of(position);
  // Index 80 gives column 81, not the next line; index 0 has no full line before it.
  if (index > 0 && index % width == 0) return {static_cast<int>(first_line + index / width - 1), width + 1};
  return cell_of(position);
}

std::size_t LineLayout::first_visible_position() const {
  const long lost_lines = 1 - first_line;
  if (lost_lines <= 0) return 0;
  // With first_line -1, width 80 and start_column 3, two lines are lost: 160 - 2 = 158.
  const long first = lost_lines * width - (start_column - 1);
  return static_cast<std::size_t>(std::max(first, 0L));
}

std::size_t LineLayout::visible_end() const {
  const long below = (last_text_line - first_line + 1) * width - (start_column - 1);
  // Negative when first_line is below the area; unclamped, the unsigned cast would make it huge.
  return static_cast<std::size_t>(std::max(below, 0L));
}

}  // namespace zobrilla
