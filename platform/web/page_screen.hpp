#pragma once
#include "platform/display_watch.hpp"

namespace zobrilla {

// The page's terminal, whose size follows the window: the page fits as many cells as its
// text size leaves room for, and notes each change of size for the program.
DisplaySize page_screen_size();

// The program takes a change of size at its next write, or at once while it waits for a key
// (the page cuts the wait short, see PageKeySource).
class PageScreenWatch final : public DisplayWatch {
 public:
  bool changed() const override;
  DisplayChange take() override;
};

}  // namespace zobrilla
