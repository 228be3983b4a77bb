#pragma once
#include <cstddef>

#include "console/line_view.hpp"
#include "console/screen_output.hpp"

namespace zobrilla {

// The line where the display shows nothing (both standard streams redirected): the keys
// edit the line as ever, but only the bell and the finished answer can be seen, so neither
// the cursor nor the text's place on the display is kept.
class UnshownView final : public LineView {
 public:
  explicit UnshownView(ScreenOutput& screen) : screen_(screen) {}

  void redraw(std::size_t) override {}
  void show_cursor() override {}
  void switch_key_line() override { screen_.set_key_line(!screen_.state().key_line_on); }
  void finish() override {}

 private:
  ScreenOutput& screen_;
};

}  // namespace zobrilla
