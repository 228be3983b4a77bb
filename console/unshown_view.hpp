// The line editor's view where the display shows nothing, as in a batch run.
#pragma once
#include <cstddef>

#include "console/edited_line.hpp"
#include "console/line_view.hpp"
#include "console/screen_output.hpp"

namespace zobrilla {

// The line where the display shows nothing (both standard streams redirected): the keys
// edit the line as ever, but only the bell and the finished answer can be seen, so neither
// the cursor, the text's place on the display nor the function-key line is kept.
class UnshownView final : public LineView {
 public:
  UnshownView(ScreenOutput& screen, const EditedLine& line) : screen_(screen), line_(line) {}

  void redraw(std::size_t) override {}
  void show_cursor() override {}
  void switch_key_line() override {}
  void finish(Finish how) override {
    if (how == Finish::enter) screen_.end_transcript_line_with(line_.text());
  }

 private:
  ScreenOutput& screen_;
  const EditedLine& line_;
};

}  // namespace zobrilla
