#include "platform/vt_display.hpp"

#include <algorithm>
#include <array>

#include "platform/glyphs.hpp"

namespace zobrilla {
namespace {

// A control sequence built in place, without an allocation.
class Sequence {
 public:
  Sequence& text(std::string_view bytes) {
    const std::size_t count = std::min(bytes.size(), bytes_.size() - size_);
    std::copy_n(bytes.begin(), count, bytes_.begin() + static_cast<long>(size_));
    size_ += count;
    return *this;
  }
  Sequence& number(int value) {
    std::array<char, 12> digits{};
    std::size_t count = 0;
    auto rest = static_cast<unsigned>(std::max(value, 0));
    do {
      digits[count++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    while (count > 0) text(std::string_view(&digits[--count], 1));
    return *this;
  }
  // A parameter that the terminal takes as 1 when it is left out.
  Sequence& count_parameter(int value) { return value == 1 ? *this : number(value); }
  std::string_view view() const { return {bytes_.data(), size_}; }
  std::size_t size() const { return size_; }

 private:
  std::array<char, 32> bytes_{};
  std::size_t size_ = 0;
};

constexpr std::string_view csi = "\x1b[";

// CUP: CSI line ; column H, each 1 left out.
Sequence cursor_position(int line, int column) {
  Sequence sequence;
  sequence.text(csi);
  if (line != 1) sequence.number(line);
  if (column != 1) sequence.text(";").number(column);
  return sequence.text("H");
}

// CUU, CUD, CUF, CUB: CSI n A/B/C/D.  They stop at the margins, so they are used only
// inside the text area.
Sequence cursor_relative(int count, char final_byte) {
  Sequence sequence;
  sequence.text(csi).count_parameter(count);
  return sequence.text(std::string_view(&final_byte, 1));
}
Sequence cursor_up(int count) { return cursor_relative(count, 'A'); }
Sequence cursor_down(int count) { return cursor_relative(count, 'B'); }
Sequence cursor_forward(int count) { return cursor_relative(count, 'C'); }
Sequence cursor_back(int count) { return cursor_relative(count, 'D'); }

// CR and BS: one byte each.
constexpr std::string_view carriage_return = "\r";
constexpr std::string_view backspace = "\b";
// LF goes one line down, or scrolls the region up by one on its last line.  It keeps the
// column, unless the terminal's output processing adds a CR to it.
constexpr std::string_view line_feed = "\n";
constexpr std::string_view next_line_start = "\r\n";

// The move along one line from `from` to `to`.
Sequence horizontal_move(int from, int to) {
  Sequence sequence;
  if (to == from) return sequence;
  if (to == 1) return sequence.text(carriage_return);
  if (to == from - 1) return sequence.text(backspace);
  if (to > from) return cursor_forward(to - from);
  return cursor_back(from - to);
}

// DECSTBM: CSI top ; bottom r.  Moves the cursor home.
void set_scrolling_region(OutputChannel& out, int top, int bottom) {
  out.put(Sequence().text(csi).number(top).text(";").number(bottom).text("r").view());
}
// DECSTBM without parameters: the whole screen scrolls again.  Moves the cursor home.
void reset_scrolling_region(OutputChannel& out) { out.put("\x1b[r"); }
// SGR 0;37;40: no attributes, light grey on black.  Erasing fills with this background.
void set_light_grey_on_black(OutputChannel& out) { out.put("\x1b[0;37;40m"); }
// SGR 0: the terminal's own colours.
void reset_colours(OutputChannel& out) { out.put("\x1b[0m"); }
// ED 2: the whole screen blank in the current colours; the cursor stays.
void erase_display(OutputChannel& out) { out.put("\x1b[2J"); }
// EL 0: blanks from the cursor to the end of the line; the cursor stays.
void erase_to_line_end(OutputChannel& out) { out.put("\x1b[K"); }
// ECH n: blanks n cells from the cursor on; the cursor stays.
void erase_characters(OutputChannel& out, int count) {
  out.put(Sequence().text(csi).count_parameter(count).text("X").view());
}
// DECTCEM: CSI ? 25 h / l.
void show_cursor_sequence(OutputChannel& out) { out.put("\x1b[?25h"); }
void hide_cursor_sequence(OutputChannel& out) { out.put("\x1b[?25l"); }
// DECSCUSR: CSI n SP q; 0 the terminal's default shape, 2 a steady block, 4 a steady
// underline.  The lower half block has no sequence of its own: the block is nearest.
void set_cursor_style(OutputChannel& out, int style) {
  out.put(Sequence().text(csi).number(style).text(" q").view());
}
constexpr int default_cursor_style = 0;
int cursor_style_of(CursorShape shape) { return shape == CursorShape::underline ? 4 : 2; }
// DECAWM: CSI ? 7 l / h.  With it off a character in the last column leaves no wrap behind.
void autowrap_off(OutputChannel& out) { out.put("\x1b[?7l"); }
void autowrap_on(OutputChannel& out) { out.put("\x1b[?7h"); }

}  // namespace

VtDisplay::VtDisplay(OutputChannel& terminal, DisplaySize size, bool line_feed_returns)
    : out_(terminal),
      size_{std::max(size.width, 1), std::max(size.height, 2)},
      line_feed_returns_(line_feed_returns) {}

void VtDisplay::set_up() {
  if (used_) return;
  used_ = true;
  set_scrolling_region(out_, 1, size_.height - 1);
  line_ = column_ = 0;
  wrap_pending_ = false;
  set_light_grey_on_black(out_);
}

void VtDisplay::move_to(int line, int column) {
  if (!wrap_pending_ && line == line_ && column == column_) return;
  Sequence best = cursor_position(line, column);
  const auto take_if_shorter = [&best](const Sequence& candidate) {
    if (candidate.size() < best.size()) best = candidate;
  };
  const bool known = !wrap_pending_ && line_ != 0;
  if (known && line == line_) take_if_shorter(horizontal_move(column_, column));
  if (known && line != line_ && in_text_area(line) && in_text_area(line_)) {
    Sequence vertical = line > line_ ? cursor_down(line - line_) : cursor_up(line_ - line);
    take_if_shorter(vertical.text(horizontal_move(column_, column).view()));
    // Both lines lie in the text area, so this line feed never scrolls.
    if (line == line_ + 1) take_if_shorter(Sequence().text(line_feed_returns_ ? line_feed : next_line_start).text(horizontal_move(1, column).view()));
  }
  out_.put(best.view());
  line_ = line;
  column_ = column;
  wrap_pending_ = false;
}

void VtDisplay::put_glyphs(std::string_view codes) {
  const bool plain = std::all_of(codes.begin(), codes.end(),
                                 [](char code) { return shown_as_itself(static_cast<unsigned char>(code)); });
  if (plain) return out_.put(codes);
  for (const char code : codes) out_.put(glyph_for(static_cast<unsigned char>(code)));
}

void VtDisplay::put_in_last_cell(char code) {
  // A character in the bottom right cell would scroll the whole screen on a terminal that
  // wraps at once; without autowrap none does.
  move_to(size_.height, size_.width);
  autowrap_off(out_);
  put_glyphs(std::string_view(&code, 1));
  autowrap_on(out_);
  wrap_pending_ = true;
}

void VtDisplay::blank_all() {
  set_up();
  erase_display(out_);
}

void VtDisplay::blank_columns(int line, int first_column, int count) {
  if (line < 1 || line > size_.height || first_column < 1 || first_column > size_.width) return;
  count = std::min(count, size_.width - first_column + 1);
  if (count <= 0) return;
  set_up();
  move_to(line, first_column);
  if (first_column + count - 1 == size_.width) {
    erase_to_line_end(out_);
  } else {
    erase_characters(out_, count);
  }
}

void VtDisplay::put_characters(int line, int column, std::string_view codes) {
  if (codes.empty() || line < 1 || line > size_.height || column < 1 || column > size_.width) return;
  codes = codes.substr(0, static_cast<std::size_t>(size_.width - column + 1));
  set_up();
  const int last_column = column + static_cast<int>(codes.size()) - 1;
  const bool reaches_last_cell = line == size_.height && last_column == size_.width;
  const char last_code = codes.back();
  if (reaches_last_cell) codes.remove_suffix(1);
  if (!codes.empty()) {
    move_to(line, column);
    put_glyphs(codes);
    column_ += static_cast<int>(codes.size());
    if (column_ > size_.width) {
      column_ = size_.width;
      wrap_pending_ = true;
    }
  }
  if (reaches_last_cell) put_in_last_cell(last_code);
}

void VtDisplay::scroll_text_area_up() {
  set_up();
  const int last_text_line = size_.height - 1;
  // A line feed that returns as well needs the cursor on the right line only.
  const bool returns_from_here = line_feed_returns_ && !wrap_pending_ && line_ == last_text_line;
  if (!returns_from_here) move_to(last_text_line, 1);
  out_.put(line_feed);
  column_ = 1;
}

void VtDisplay::place_cursor(int line, int column) {
  set_up();
  move_to(std::clamp(line, 1, size_.height), std::clamp(column, 1, size_.width));
}

void VtDisplay::show_cursor(CursorShape shape) {
  set_up();
  if (cursor_shape_ != shape) set_cursor_style(out_, cursor_style_of(shape));
  cursor_shape_ = shape;
  if (cursor_visible_ != true) show_cursor_sequence(out_);
  cursor_visible_ = true;
}

void VtDisplay::hide_cursor() {
  set_up();
  if (cursor_visible_ != false) hide_cursor_sequence(out_);
  cursor_visible_ = false;
}

void VtDisplay::give_back(int line, int column) {
  if (!used_) return;
  reset_scrolling_region(out_);
  line_ = column_ = 0;
  reset_colours(out_);
  if (cursor_shape_) set_cursor_style(out_, default_cursor_style);
  cursor_shape_.reset();
  // A full line leaves the cursor at the start of the next one, where the next character
  // would have gone.
  if (column > size_.width) {
    line = std::min(line + 1, size_.height);
    column = 1;
  }
  move_to(std::clamp(line, 1, size_.height), std::clamp(column, 1, size_.width));
  if (cursor_visible_ != true) show_cursor_sequence(out_);
  cursor_visible_ = true;
  used_ = false;
}

}  // namespace zobrilla
