// The line editor's view on the display: drawing, the cursor while it waits, the finish.
#include "console/terminal_view.hpp"

namespace zobrilla {

TerminalView::TerminalView(ScreenOutput& screen, const EditedLine& line)
    : screen_(screen),
      area_(screen.text_area()),
      line_(line),
      follower_(screen.display_follower()),
      drawing_(screen) {
  if (follower_ != nullptr) follower_->show_answer(this);
}

// The ends write after the text as it stands: a change of the display is no longer the
// editor's to follow.
void TerminalView::stop_showing() {
  if (follower_ != nullptr) follower_->show_answer(nullptr);
}

void TerminalView::redraw(std::size_t from) { drawing_.redraw(line_.text(), from); }

void TerminalView::show_cursor() {
  const std::size_t position = line_.position();
  drawing_.bring_into_view(line_.text(), position);
  // The display writes nothing for a cursor that is already where and as it should be.
  const Cell target = drawing_.layout().cell_of(position);
  area_.place_cursor(target.line, target.column);
  area_.show_cursor(line_.insert_mode() ? CursorShape::lower_half_block : CursorShape::underline);
}

void TerminalView::switch_key_line() {
  area_.hide_cursor();
  area_.set_key_line(!area_.state().key_line_on);
}

void TerminalView::finish(Finish how) {
  area_.hide_cursor();
  drawing_.put_cursor_after(line_.text());
  stop_showing();
  if (how == Finish::enter) screen_.end_transcript_line_with(line_.text());
}

// The text area has its new width: the text stands from its start on again, wrapped at the
// new width, with what the old width left of it blanked.
void TerminalView::lay_out_again() {
  area_.hide_cursor();
  drawing_.lay_out_again(line_.text());
  show_cursor();
}

}  // namespace zobrilla
