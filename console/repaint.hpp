// Writing the whole display again from the cells it shows.
#pragma once
#include "console/screen_state.hpp"
#include "console/shown_cells.hpp"
#include "platform/display.hpp"

namespace zobrilla {

// Writes the whole of `shown` onto `display`, relying on nothing the terminal shows now
// (after a resize or a stop its content is unknown), in the fewest bytes it can: the
// display blanked, then only the runs of cells that are not blank, then the cursor back
// where and as `screen` has it.  The cursor stays hidden while the cells are written.
void repaint(const ShownCells& shown, const ScreenState& screen, Display& display);

}  // namespace zobrilla
