/*
 * Copies an emulated screen into a grid of cells and compares two such grids. Lines and columns
 * count from 1, and the first difference found is put into words for a report.
 */
#include "soak/screen_grid.hpp"

namespace zobrilla::soak {
namespace {

std::string described(const e2e::Cell& cell) {
  return "\"" + cell.text + "\" " + std::to_string(cell.foreground) + "/" + std::to_string(cell.background);
}

bool same(const e2e::Cell& a, const e2e::Cell& b) {
  return a.text == b.text && a.foreground == b.foreground && a.background == b.background;
}

}  // namespace

ScreenGrid::ScreenGrid(const e2e::EmulatedScreen& screen)
    : size(screen.size()),
      cursor_line(screen.cursor_line()),
      cursor_column(screen.cursor_column()),
      cursor_visible(screen.cursor_visible()),
      cursor_shape(screen.cursor_shape()) {
  cells.reserve(static_cast<std::size_t>(size.lines * size.columns));
  for (int line = 1; line <= size.lines; ++line) {
    for (int column = 1; column <= size.columns; ++column) cells.push_back(screen.cell(line, column));
  }
}

// Glyphs can take several UTF-8 bytes, so the result may have more bytes than the screen has
// columns.
std::string ScreenGrid::line(int number) const {
  std::string text;
  for (int column = 1; column <= size.columns; ++column) text += cell(number, column).text;
  return text;
}

std::string ScreenGrid::first_difference(const ScreenGrid& other) const {
  // This must come first: the loops use this grid's size for both, and a smaller other grid would
  // be read past its end.
  if (!(size == other.size)) return "sizes differ";
  for (int line = 1; line <= size.lines; ++line) {
    for (int column = 1; column <= size.columns; ++column) {
      if (same(cell(line, column), other.cell(line, column))) continue;
      return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
             described(cell(line, column)) + " against " + described(other.cell(line, column));
    }
  }
  // The cursor is reported only when all cells agree. Its shape is not compared.
  if (cursor_line != other.cursor_line || cursor_column != other.cursor_column) {
    return "the cursor at " + std::to_string(cursor_line) + "," + std::to_string(cursor_column) + " against " +
           std::to_string(other.cursor_line) + "," + std::to_string(other.cursor_column);
  }
  if (cursor_visible != other.cursor_visible) return cursor_visible ? "the cursor shown against hidden" : "the cursor hidden against shown";
  return {};
}

}  // namespace zobrilla::soak
