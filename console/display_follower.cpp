// Following the display's terminal: a resize or a continue taken in, and the display made true again.
#include "console/display_follower.hpp"

#include <algorithm>

namespace zobrilla {

void DisplayFollower::in_wait() {
  if (!watch_.changed()) return;
  DisplayChange change = watch_.take();
  if (change.resized) change = settled(change);
  follow(change);
  area_.flush();
}

TextView DisplayFollower::shown_codes(int line, int first_column, int count) const {
  const ShownCells& cells = shown_.shown();
  if (line < 1 || line > cells.size().height || first_column < 1 || count <= 0) return {};
  return cells.codes(line, first_column, std::min(count, cells.size().width - first_column + 1));
}

// Waits while resizes keep coming, each one taken into the change.
DisplayChange DisplayFollower::settled(DisplayChange change) {
  for (int step = 0; step < longest_settling_steps; ++step) {
    clock_.pause(resize_settling);
    if (!watch_.changed()) break;
    const DisplayChange later = watch_.take();
    change = {.resized = true, .lost = change.lost || later.lost, .size = later.size};
  }
  return change;
}

// The next flush writes the whole display afresh.
void DisplayFollower::follow(const DisplayChange& change) {
  shown_.start_afresh(change.size);
  const DisplaySize size = usable_size(change.size);
  const ScreenState& state = area_.state();
  if (size.width != state.width || size.height != state.height) resize(size);
}

void DisplayFollower::resize(DisplaySize size) {
  const int last_text_line = area_.state().height - 1;
  const long kept = answer_ != nullptr ? answer_->first_line() : area_.state().cursor_line;
  const auto dropped = shown_.resize(size, static_cast<int>(std::clamp(kept, 1L, static_cast<long>(last_text_line))));
  // Without the memory for the new size the display goes on at the old one.
  if (!dropped) return;
  area_.follow_resize(size, *dropped);
  if (answer_ != nullptr) answer_->lay_out_again();
}

}  // namespace zobrilla
