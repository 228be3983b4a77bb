#pragma once
// Lines as the program writes them, glyph by glyph, the rows they take on a screen of a
// given width, and where in the text area those rows can stand.
#include <string>
#include <string_view>
#include <vector>

#include "soak/screen_grid.hpp"

namespace zobrilla::soak {

// The glyphs of a line, cell by cell; an empty string matches any glyph.
using CellTexts = std::vector<std::string>;

// The glyphs the display shows for 8-bit character codes.
CellTexts glyphs_of(std::string_view codes);
CellTexts joined(CellTexts first, const CellTexts& second);
// For a message: the glyphs run together, "?" for any.
std::string shown(const CellTexts& cells);

// The rows that lines written from column 1 take at this width, blanks after each line.
std::vector<CellTexts> rows_of(const std::vector<CellTexts>& lines, int width);
bool row_matches(const ScreenGrid& screen, int line, const CellTexts& row);

// The lines on which `rows` can start so that the text area shows them with only blank
// lines below, from the line that puts their row `lowest_in_view` on the last line up to
// `highest_first` or the line that leaves only their last row in view, whichever is higher:
// rows above line 1 have scrolled out of view, rows below the last line are not shown.
std::vector<int> placements(const ScreenGrid& screen, const std::vector<CellTexts>& rows, int lowest_in_view,
                            int highest_first);

}  // namespace zobrilla::soak
