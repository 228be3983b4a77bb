// The line editor's view on the display: the answer drawn as it is typed.
#pragma once
#include <cstddef>

#include "console/display_follower.hpp"
#include "console/edited_line.hpp"
#include "console/line_drawing.hpp"
#include "console/line_view.hpp"
#include "console/screen_output.hpp"

namespace zobrilla {

// The line as the display shows it, for one call of read_line: the text at the shared
// cursor, the cursor at the editing position while the editor waits, and the text laid out
// again when the display changes size.
class TerminalView final : public LineView, public ShownAnswer {
 public:
  TerminalView(ScreenOutput& screen, const EditedLine& line);
  ~TerminalView() override { stop_showing(); }
  TerminalView(const TerminalView&) = delete;
  TerminalView& operator=(const TerminalView&) = delete;

  void redraw(std::size_t from) override;
  void show_cursor() override;
  void switch_key_line() override;
  void finish(Finish how) override;

  long first_line() const override { return drawing_.layout().first_line; }
  void lay_out_again() override;

 private:
  void stop_showing();

  ScreenOutput& screen_;
  TextArea& area_;
  const EditedLine& line_;
  DisplayFollower* follower_;
  LineDrawing drawing_;
};

}  // namespace zobrilla
