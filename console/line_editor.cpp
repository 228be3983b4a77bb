#include "console/line_editor.hpp"

#include <algorithm>

#include "console/display_follower.hpp"
#include "console/edited_line.hpp"

namespace zobrilla {
namespace {

// A cell of the display; a column of width + 1 stands for a full line.
struct Cell {
  int line = 1;
  int column = 1;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Freed columns up to this many are blanked by writing blanks, which is cheaper than
// asking the display to blank them.
constexpr std::size_t short_blank_run = 3;
constexpr TextView blanks = "   ";

// One call of read_line: the line being typed and how the display shows it.  The text
// starts where the cursor stood at the start and runs on one column a character, wrapping
// like any output; as the text area scrolls, its first line moves up.  A text longer than
// the text area shows the part around the editing position: where that part ends above the
// text's end, nothing is written below the text area's last line.
class EditingSession final : public ShownAnswer {
 public:
  EditingSession(ScreenOutput& screen, Keyboard& keyboard, ProgramEnds& ends, bool input_redirected);
  ~EditingSession() override { stop_showing(); }
  EditingSession(const EditingSession&) = delete;
  EditingSession& operator=(const EditingSession&) = delete;

  Text run();

  long first_line() const override { return area_.line_of(start_); }
  bool shown_whole() const override { return first_line() >= 1 && shows_end(); }
  void lay_out_again() override;

 private:
  void wait_for_key();
  void act_on(Key key);
  void apply(const LineChange& change);
  void show_change(std::size_t from);
  bool redraw_is_quiet(std::size_t from) const;
  void redraw(std::size_t from);
  void blank(std::size_t from, std::size_t to);
  void show_cursor();
  void hide_cursor();
  void switch_key_line();
  void put_cursor_after_text();
  [[noreturn]] void end_by_break();
  [[noreturn]] void end_of_input();
  void stop_showing();

  int last_text_line() const { return screen_.state().height - 1; }
  long index_of(std::size_t position) const { return start_.column - 1 + static_cast<long>(position); }
  Cell cell_of(std::size_t position) const;
  Cell writing_place(std::size_t position) const;
  std::size_t first_visible_position() const;
  std::size_t visible_end() const;
  bool shows_end() const { return writing_place(shown_length_).line <= last_text_line(); }
  void bring_into_view(Cell cell);
  void show_around_position();
  void show_text_line(int line, TextView text);
  void move_cursor_model_to(std::size_t position);
  Cell cursor_model() const { return {screen_.state().cursor_line, screen_.state().cursor_column}; }

  ScreenOutput& screen_;
  TextArea& area_;  // the echo: always on the display
  Keyboard& keyboard_;
  ProgramEnds& ends_;
  bool input_redirected_;
  DisplayFollower* follower_;
  Anchor start_;
  // What the display shows before the text on its first line, for when that line comes back
  // into view; as long as the text's start column.
  Text prompt_;
  EditedLine line_;
  std::size_t shown_length_ = 0;  // characters of the text the display shows
};

EditingSession::EditingSession(ScreenOutput& screen, Keyboard& keyboard, ProgramEnds& ends, bool input_redirected)
    : screen_(screen),
      area_(screen.text_area()),
      keyboard_(keyboard),
      ends_(ends),
      input_redirected_(input_redirected),
      follower_(screen.display_follower()),
      start_(area_.anchor()) {
  if (follower_ == nullptr) return;
  prompt_ = follower_->shown_codes(start_.line, 1, start_.column - 1);
  prompt_.resize(static_cast<std::size_t>(start_.column - 1), ' ');
  follower_->show_answer(this);
}

// The ends write after the text as it stands: a change of the display is no longer the
// editor's to follow.
void EditingSession::stop_showing() {
  if (follower_ != nullptr) follower_->show_answer(nullptr);
}

// The cell of the character at `position` (or of the cursor after it).
Cell EditingSession::cell_of(std::size_t position) const {
  const long width = screen_.state().width;
  const long index = index_of(position);
  return {static_cast<int>(first_line() + index / width), static_cast<int>(index % width + 1)};
}

// Where the cursor model stands before the character at `position` is written: after a
// full line it stays on that line, in column width + 1, so that a line end from there is
// one line end and a text that fills the text area's last line scrolls only when it goes on.
Cell EditingSession::writing_place(std::size_t position) const {
  const long width = screen_.state().width;
  const long index = index_of(position);
  if (index > 0 && index % width == 0) return {static_cast<int>(first_line() + index / width - 1), static_cast<int>(width + 1)};
  return cell_of(position);
}

// A text longer than the text area has lost its first lines over the top.
std::size_t EditingSession::first_visible_position() const {
  const long lost_lines = 1 - first_line();
  if (lost_lines <= 0) return 0;
  const long first = lost_lines * screen_.state().width - (start_.column - 1);
  return static_cast<std::size_t>(std::max(first, 0L));
}

// The first position below the text area.
std::size_t EditingSession::visible_end() const {
  const long width = screen_.state().width;
  const long below = (last_text_line() - first_line() + 1) * width - (start_.column - 1);
  return static_cast<std::size_t>(std::max(below, 0L));
}

void EditingSession::move_cursor_model_to(std::size_t position) {
  const Cell model = cursor_model();
  // The end of the line above is no place to write from when that line is out of view.
  const Cell target = writing_place(position).line < 1 ? cell_of(position) : writing_place(position);
  if (model == target || model == cell_of(position)) return;
  area_.place_cursor(target.line, target.column);
}

Text EditingSession::run() {
  for (;;) {
    if (!keyboard_.key_waiting()) wait_for_key();
    const Key key = keyboard_.next_key();
    // A change that came while keys were taken, not in a wait for them.
    screen_.follow_display_changes();
    switch (key.name) {
      case KeyName::character:
        apply(line_.gather(key.code));
        break;
      case KeyName::enter:
        apply(line_.put_in_gathered());
        line_.act(KeyName::enter);
        put_cursor_after_text();
        if (screen_.output_redirected()) screen_.transcript().write(line_.text());
        return line_.text();
      case KeyName::break_key:
        end_by_break();
      case KeyName::end_of_input:
        end_of_input();
      default:
        apply(line_.put_in_gathered());
        act_on(key);
        break;
    }
  }
}

// On a terminal, the characters typed so far show as soon as no further key is waiting; a
// redirected input is taken in groups of 16 whatever the timing.  Whatever the keyboard
// is, the user sees all output before the editor waits.
void EditingSession::wait_for_key() {
  screen_.follow_display_changes();
  if (!input_redirected_) apply(line_.put_in_gathered());
  show_cursor();
  screen_.flush();
}

// The gathered characters go in first, the cursor after the text; the keys typed after the
// break are not for this run.
void EditingSession::end_by_break() {
  apply(line_.put_in_gathered());
  put_cursor_after_text();
  keyboard_.discard_typed_ahead();
  stop_showing();
  ends_.end_by_break();
}

void EditingSession::end_of_input() {
  line_.drop_gathered();
  put_cursor_after_text();
  stop_showing();
  ends_.report_failure(failure::input_past_end, ends_.last_call());
}

void EditingSession::act_on(Key key) {
  if (key.name == KeyName::key_line) return switch_key_line();
  apply(line_.act(key.name));
}

// Small enough to be inlined: most typed characters are only gathered and change nothing yet.
inline void EditingSession::apply(const LineChange& change) {
  if (change.bell) screen_.ring_bell();
  if (change.redraw_from != LineChange::unchanged) show_change(change.redraw_from);
}

void EditingSession::show_change(std::size_t from) {
  if (!redraw_is_quiet(from)) hide_cursor();
  redraw(from);
}

// The cursor needs no hiding where nothing else moves: characters added at the end, where
// it stands, or a few columns blanked on one line.
bool EditingSession::redraw_is_quiet(std::size_t from) const {
  const std::size_t length = line_.text().size();
  const bool at_shown_end = cursor_model() == cell_of(shown_length_) || cursor_model() == writing_place(shown_length_);
  if (from == shown_length_ && at_shown_end) return true;
  if (from < length || shown_length_ <= length) return false;
  return cell_of(length).line == cell_of(shown_length_ - 1).line && shown_length_ - length <= short_blank_run;
}

// Where the display shows the text's end, the text is written on to its new end, the text
// area scrolling as it runs past its last line; else only as far as the last line.
void EditingSession::redraw(std::size_t from) {
  const TextView text = line_.text();
  const std::size_t shown_until = shows_end() ? shown_length_ : std::min(shown_length_, visible_end());
  const std::size_t until = shows_end() ? text.size() : std::min(text.size(), visible_end());
  from = std::max(from, first_visible_position());
  if (from < until) {
    move_cursor_model_to(from);
    area_.write(text.substr(from, until - from));
  }
  if (shown_until > text.size()) blank(std::max(from, text.size()), shown_until);
  shown_length_ = text.size();
}

// Blanks the columns of the positions from `from` up to `to`, one display line at a time.
void EditingSession::blank(std::size_t from, std::size_t to) {
  const auto width = static_cast<std::size_t>(screen_.state().width);
  while (from < to) {
    const Cell cell = cell_of(from);
    const std::size_t on_line = std::min(to - from, width - static_cast<std::size_t>(cell.column) + 1);
    if (on_line <= short_blank_run) {
      move_cursor_model_to(from);
      area_.write(blanks.substr(0, on_line));
    } else {
      area_.blank(cell.line, cell.column, static_cast<int>(on_line));
    }
    from += on_line;
  }
}

void EditingSession::show_cursor() {
  const std::size_t position = line_.position();
  const int last_text_line = this->last_text_line();
  const Cell cell = cell_of(position);
  if (cell.line < 1 || (cell.line > last_text_line && !shows_end())) bring_into_view(cell);
  // After a text that fills the text area's last line exactly, the cursor's cell is
  // below it: the text area scrolls to make room, as the next character would.
  for (int scrolls = 0; cell_of(position).line > last_text_line && scrolls < last_text_line; ++scrolls) {
    move_cursor_model_to(position);
    area_.line_end();
  }
  // The display writes nothing for a cursor that is already where and as it should be.
  const Cell target = cell_of(position);
  area_.place_cursor(target.line, target.column);
  area_.show_cursor(line_.insert_mode() ? CursorShape::lower_half_block : CursorShape::underline);
}

void EditingSession::hide_cursor() { area_.hide_cursor(); }

void EditingSession::switch_key_line() {
  hide_cursor();
  area_.set_key_line(!screen_.state().key_line_on);
}

void EditingSession::put_cursor_after_text() {
  hide_cursor();
  if (!shows_end()) bring_into_view(writing_place(line_.text().size()));
  const Cell after = writing_place(line_.text().size());
  area_.place_cursor(after.line, after.column);
}

// A cell of the text outside the text area: the text moves down or up until the cell's
// line is the text area's first or last, and is shown anew.
void EditingSession::bring_into_view(Cell cell) {
  start_.line += cell.line < 1 ? 1 - cell.line : last_text_line() - cell.line;
  show_around_position();
}

// Every line of the text area holds a part of the text (or what stands before it on its
// first line): each is written whole.
void EditingSession::show_around_position() {
  hide_cursor();
  for (int line = 1; line <= last_text_line(); ++line) show_text_line(line, line_.text());
  shown_length_ = line_.text().size();
}

// A line of the text area as `text` would stand on it: what stands before the text on its
// first line, the text's characters on that line, blanks after them.
void EditingSession::show_text_line(int line, TextView text) {
  const long width = screen_.state().width;
  const long line_start = (line - first_line()) * width;  // counted from the start of the first line
  const long line_end = line_start + width;
  const long text_start = start_.column - 1;
  const long text_end = text_start + static_cast<long>(text.size());
  if (line_start < 0) return;  // above the text's first line: not the text's
  long index = line_start;
  const auto put = [&](TextView codes, long first) {
    index = std::max(index, first);
    const long count = std::min(line_end, first + static_cast<long>(codes.size())) - index;
    if (count <= 0) return;
    area_.place_cursor(line, static_cast<int>(index - line_start + 1));
    area_.write(codes.substr(static_cast<std::size_t>(index - first), static_cast<std::size_t>(count)));
    index += count;
  };
  if (index < text_start) put(TextView(prompt_).substr(0, static_cast<std::size_t>(text_start)), 0);
  if (index < text_end) put(text, text_start);
  if (index < line_end) area_.blank(line, static_cast<int>(index - line_start + 1), static_cast<int>(line_end - index));
}

// The text area has its new width: the text stands from its start on again, wrapped at the
// new width, with what the old width left of it blanked.  The start keeps its column after
// the prompt whatever the width: on a window narrower than the prompt, the prompt wraps as
// the text does, and a window wide again shows both on one line.  A start gone over the top
// comes back to the first line, which the text took up whole.
void EditingSession::lay_out_again() {
  hide_cursor();
  if (first_line() < 1) start_.line += 1 - first_line();
  for (int line = static_cast<int>(first_line()); line <= last_text_line(); ++line) show_text_line(line, {});
  shown_length_ = 0;
  redraw(0);
  show_cursor();
}

}  // namespace

TextView LineEditor::read_shown_line() {
  EditingSession session(screen_, keyboard_, ends_, input_redirected_);
  shown_line_ = session.run();
  return shown_line_;
}

}  // namespace zobrilla
