// The writer of the difference between what the display should show and what the terminal has.
#include "console/recording_display.hpp"

#include <algorithm>
#include <cstring>

namespace zobrilla {
namespace {

constexpr char blank_code = ' ';
constexpr std::string_view two_blanks = "  ";
// Blanks up to this many are written as blanks, fewer bytes than an erase to the line end.
constexpr int blanks_cheaper_than_erase = 2;

// The column after the last cell of `row` that is not blank; 1 for a blank row.
int end_of_shown(const char* row, int width) {
  while (width > 0 && row[width - 1] == blank_code) --width;
  return width + 1;
}

}  // namespace

RecordingDisplay::RecordingDisplay(Display& terminal, DisplaySize size, const ScreenState& screen)
    : terminal_(terminal), screen_(screen), shown_(size), sent_(size) {
  if (has_room()) terminal_.look_up_shown_codes_in(&sent_);
}

// What was written before the clear goes out first, the line end of the cursor with it, so
// that the terminal gets every line that was written, each ended.
void RecordingDisplay::blank_all() {
  if (sent_.known()) {
    present();
  } else if (used_) {
    // The terminal lost its content: the erase is its set-up afresh, at the size kept.
    terminal_.start_afresh(shown_.size());
    sent_cursor_ = -1;
  }
  used_ = true;
  shown_.blank_all();
  terminal_.blank_all();
  sent_.blank_all(shown_.size());
}

void RecordingDisplay::scroll_text_area_up() {
  used_ = true;
  present();
  shown_.scroll_text_area_up();
  sent_.scroll_text_area_up();
  terminal_.scroll_text_area_up();
  sent_cursor_ = index_of(shown_.size().height - 1, 1);
  sent_cursor_wraps_ = false;
}

void RecordingDisplay::flush() {
  present();
  terminal_.flush();
}

// The terminal is the shell's again: nothing more is written until the display is used anew.
void RecordingDisplay::give_back(int line, int column) {
  present();
  terminal_.give_back(line, column);
  used_ = false;
}

std::optional<int> RecordingDisplay::resize(DisplaySize size, int lowest_kept_line) {
  if (!sent_.make_room_for(size)) return std::nullopt;
  return shown_.resize(size, lowest_kept_line);
}

// The difference, line by line from the top.  The cursor is hidden while it travels, unless
// every change lies between where it stands and where it comes to stand, as typing,
// pasting and erasing at the cursor make them.
void RecordingDisplay::present() {
  if (!used_) return;
  if (!sent_.known()) set_terminal_up_afresh();
  const int width = shown_.size().width;
  const int height = shown_.size().height;
  long first_change = -1;
  long last_change = -1;
  for (int line = 1; line <= height; ++line) {
    if (!line_differs(line)) continue;
    const char* wanted = shown_.codes(line, 1, width).data();
    const char* sent = sent_.row(line);
    int first = 1;
    int last = width;
    while (wanted[first - 1] == sent[first - 1]) ++first;
    while (wanted[last - 1] == sent[last - 1]) --last;
    if (first_change < 0) first_change = index_of(line, first);
    last_change = index_of(line, last);
  }
  const long target = index_of(std::clamp(screen_.cursor_line, 1, height), screen_.cursor_column);
  const bool quiet = sent_cursor_ >= 0 && first_change >= std::min(sent_cursor_, target) &&
                     last_change <= std::max(sent_cursor_, target);
  if (first_change >= 0 && !quiet) terminal_.hide_cursor();
  if (first_change >= 0) {
    for (int line = 1; line <= height; ++line) send_line_difference(line);
  }
  place_cursor_as_screen_has_it(target);
}

void RecordingDisplay::set_terminal_up_afresh() {
  sent_cursor_ = -1;
  terminal_.start_afresh(shown_.size());
  terminal_.hide_cursor();
  terminal_.blank_all();
  sent_.blank_all(shown_.size());
}

bool RecordingDisplay::line_differs(int line) const {
  const auto width = static_cast<std::size_t>(shown_.size().width);
  return std::memcmp(shown_.codes(line, 1, static_cast<int>(width)).data(), sent_.row(line), width) != 0;
}

// The runs of cells that differ, each written whole; where the rest of the line is to be
// blank, it is erased.
void RecordingDisplay::send_line_difference(int line) {
  const int width = shown_.size().width;
  const char* wanted = shown_.codes(line, 1, width).data();
  char* sent = sent_.row(line);
  const int wanted_end = end_of_shown(wanted, width);
  int column = 1;
  for (;;) {
    while (column <= width && wanted[column - 1] == sent[column - 1]) ++column;
    if (column > width) return;
    if (column >= wanted_end) return erase_rest_of_line(line, column);
    int end = column;
    while (end < wanted_end && wanted[end - 1] != sent[end - 1]) ++end;
    const std::string_view run(wanted + column - 1, static_cast<std::size_t>(end - column));
    terminal_.put_characters(line, column, run);
    std::copy(run.begin(), run.end(), sent + column - 1);
    sent_cursor_ = index_of(line, end);
    sent_cursor_wraps_ = end > width;
    column = end;
  }
}

void RecordingDisplay::erase_rest_of_line(int line, int first_column) {
  const int width = shown_.size().width;
  char* sent = sent_.row(line);
  const int blanks = end_of_shown(sent, width) - first_column;
  if (blanks <= blanks_cheaper_than_erase) {
    terminal_.put_characters(line, first_column, two_blanks.substr(0, static_cast<std::size_t>(blanks)));
    sent_cursor_ = index_of(line, first_column + blanks);
    sent_cursor_wraps_ = first_column + blanks > width;
  } else {
    terminal_.blank_columns(line, first_column, width - first_column + 1);
    sent_cursor_ = index_of(line, first_column);
    sent_cursor_wraps_ = false;
  }
  std::fill(sent + first_column - 1, sent + width, blank_code);
}

// A shown cursor goes where the screen state has it; after a full line, to its last column.
// A hidden one goes only to the start of a line below, as a line end takes it there, so that
// every line that is written reaches the terminal ended; elsewhere the next write takes it
// where it is needed.
void RecordingDisplay::place_cursor_as_screen_has_it(long target) {
  const int width = shown_.size().width;
  const int line = std::clamp(screen_.cursor_line, 1, shown_.size().height);
  if (screen_.cursor_shown) {
    const int column = std::clamp(screen_.cursor_column, 1, width);
    terminal_.place_cursor(line, column);
    sent_cursor_ = index_of(line, column);
    sent_cursor_wraps_ = false;
    return terminal_.show_cursor(screen_.cursor_shape);
  }
  terminal_.hide_cursor();
  // After a line filled to its last column the terminal holds its own wrap, which a log
  // does not show: the line end is written there too.
  const bool below = target > sent_cursor_ || (target == sent_cursor_ && sent_cursor_wraps_);
  if (screen_.cursor_column == 1 && sent_cursor_ >= 0 && below) {
    terminal_.place_cursor(line, 1);
    sent_cursor_ = target;
    sent_cursor_wraps_ = false;
  }
}

}  // namespace zobrilla
