/*
 * Turns expected text into rows of glyphs as wide as the screen and finds where on a grid such
 * rows stand. Text passes through glyphs_of and rows_of, and placements then compares the rows by
 * way of row_matches. An empty cell text matches anything, so cells that must be blank have to
 * hold a space.
 */
#include "soak/screen_rows.hpp"

#include <algorithm>

#include "platform/glyphs.hpp"

namespace zobrilla::soak {
namespace {

bool row_is_blank(const ScreenGrid& screen, int line) {
  return row_matches(screen, line, CellTexts(static_cast<std::size_t>(screen.size.columns), " "));
}

}  // namespace

CellTexts glyphs_of(std::string_view codes) {
  CellTexts cells;
  for (const char code : codes) cells.emplace_back(glyph_for(static_cast<unsigned char>(code)));
  return cells;
}

CellTexts joined(CellTexts first, const CellTexts& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::string shown(const CellTexts& cells) {
  std::string text;
  for (const std::string& cell : cells) text += cell.empty() ? "?" : cell;
  return text;
}

std::vector<CellTexts> rows_of(const std::vector<CellTexts>& lines, int width) {
  const auto room = static_cast<std::size_t>(width);
  std::vector<CellTexts> rows;
  for (const CellTexts& line : lines) {
    // The first test gives an empty line its one blank row. At width 80, 80 cells make one row and
    // 81 make two. The width must be above 0, or the loop would not end.
    for (std::size_t first = 0; first == 0 || first < line.size(); first += room) {
      CellTexts row(line.begin() + static_cast<long>(std::min(first, line.size())),
                    line.begin() + static_cast<long>(std::min(first + room, line.size())));
      row.resize(room, " ");
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// The row needs an entry for each column of the screen, as rows_of provides.
bool row_matches(const ScreenGrid& screen, int line, const CellTexts& row) {
  for (int column = 1; column <= screen.size.columns; ++column) {
    const std::string& wanted = row[static_cast<std::size_t>(column - 1)];
    if (!wanted.empty() && wanted != screen.cell(line, column).text) return false;
  }
  return true;
}

std::vector<int> placements(const ScreenGrid& screen, const std::vector<CellTexts>& rows, int lowest_in_view,
                            int highest_first) {
  const int last_line = screen.size.lines - 1;
  const int count = static_cast<int>(rows.size());
  std::vector<int> firsts;
  for (int first = last_line - lowest_in_view; first >= std::min(2 - count, highest_first); --first) {
    bool shows = true;
    for (int line = std::max(first, 1); shows && line <= last_line; ++line) {
      const int row = line - first;
      shows = row < count ? row_matches(screen, line, rows[static_cast<std::size_t>(row)]) : row_is_blank(screen, line);
    }
    if (shows) firsts.push_back(first);
  }
  return firsts;
}

}  // namespace zobrilla::soak
