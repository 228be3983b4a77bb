// What the display should show, kept cell by cell.
#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "platform/display.hpp"

namespace zobrilla {

// What the display should show, cell by cell, the bottom line included: it follows every
// display operation as a terminal carries it out, and the terminal is sent the difference
// between it and what the terminal already has (the whole of it when the terminal's own
// content is lost).  Operations outside the display are cut
// to it, as the terminal's display cuts them.  Every cell is light grey on black, so a cell
// is its code alone.
//
// What a smaller window cuts off is kept, up to the largest size seen: the cells beyond the
// width, and the lines gone over the top of the text area, so that a grow shows them again
// and a grow back to an earlier size shows what that size showed.  A blank display keeps
// nothing beyond itself.
class ShownCells final : public ShownCodes {
 public:
  // Without the memory for the cells, nothing can be kept: see has_room.
  explicit ShownCells(DisplaySize size);
  bool has_room() const { return codes_ != nullptr; }

  DisplaySize size() const { return size_; }
  // The largest size seen, which the cells are kept for.
  DisplaySize kept_size() const { return kept_; }
  // `count` codes of line `line` from `first_column` on, all within the display.
  std::string_view codes(int line, int first_column, int count) const override;
  // A space: nothing needs writing there after a blank.
  bool is_blank(int line, int column) const { return row(line)[column - 1] == ' '; }

  void blank_all();
  // An erase that reaches the end of the line erases what the line keeps beyond the width.
  void blank_columns(int line, int first_column, int count);
  void put_characters(int line, int column, std::string_view codes);
  // The text area's first line goes over the top, where it is kept while there is room.
  void scroll_text_area_up();
  // The line kept last above the text area comes back onto its first line (a blank when none
  // is kept); the text area's last line goes.
  void scroll_text_area_down();

  // The display has become W x H.  Line `lowest_kept_line` and the lines above it stay in
  // view: when the new text area is shorter, lines go over its top, and the lines below go.
  // When it is taller, lines kept above come back down into it.  Lines are cut at the new
  // width, never wrapped again; the bottom line comes out blank, for its owner to lay out
  // again.  Returns how many lines what the display shows moved up (down when negative).
  // Nothing changes when there is no memory for the cells of a larger size.
  std::optional<int> resize(DisplaySize size, int lowest_kept_line);

 private:
  int ring_rows() const { return kept_.height - 1; }
  // The cells of a line of the display, kept_.width of them.
  const char* row(int line) const { return codes_.get() + row_offset(line); }
  char* row(int line) { return codes_.get() + row_offset(line); }
  std::size_t row_offset(int line) const;
  // The cells of the text line kept at `index`, 0 the topmost.
  char* kept_row(int index);
  bool on_display(int line, int column) const {
    return line >= 1 && line <= size_.height && column >= 1 && column <= size_.width;
  }
  bool keep_larger(DisplaySize kept);

  DisplaySize size_;
  DisplaySize kept_;
  // Text lines kept, oldest first, the last size_.height - 1 of them in the text area; they
  // lie in a ring of kept_.height - 1 rows from first_row_ on, the bottom line after it.
  int kept_rows_ = 0;
  int first_row_ = 0;
  std::unique_ptr<char[]> codes_;
};

}  // namespace zobrilla
