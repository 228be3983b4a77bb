#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/display.hpp"

namespace zobrilla {

// A cell's colours, numbers of the 16 standard text colours.
struct CellColours {
  std::uint8_t foreground = 7;  // light grey
  std::uint8_t background = 0;  // black
  friend bool operator==(const CellColours&, const CellColours&) = default;
};

// The display's cursor: where the last operation left it, and how it is shown.
struct ShownCursor {
  int line = 1;
  int column = 1;
  bool visible = true;  // as a terminal has it before the program touches it
  CursorShape shape = CursorShape::underline;
  friend bool operator==(const ShownCursor&, const ShownCursor&) = default;
};

// What the display shows, cell by cell, the bottom line included: it follows every display
// operation as the terminal carries it out, so that the whole display can be written again
// from it when the terminal's own content is lost.  Operations outside the display are cut
// to it, as the terminal's display cuts them.
class ShownCells {
 public:
  // Without the memory for the cells, nothing can be kept: see has_room.
  explicit ShownCells(DisplaySize size);
  bool has_room() const { return codes_ && colours_; }

  DisplaySize size() const { return size_; }
  // `count` codes of line `line` from `first_column` on, all within the line.
  std::string_view codes(int line, int first_column, int count) const;
  char code(int line, int column) const { return codes_[index(line, column)]; }
  CellColours colours(int line, int column) const { return colours_[index(line, column)]; }
  // A space in the colours a blanked cell gets: nothing needs writing there after a blank.
  bool blank(int line, int column) const;
  const ShownCursor& cursor() const { return cursor_; }

  void blank_all();
  void blank_columns(int line, int first_column, int count);
  void put_characters(int line, int column, std::string_view codes);
  void scroll_text_area_up();
  void place_cursor(int line, int column);
  void show_cursor(CursorShape shape);
  void hide_cursor();

  // The display has become W x H.  Line `lowest_kept_line` and the lines above it stay in
  // view: when the new text area is shorter, lines drop off its top.  Lines are cut at the
  // new width, never wrapped again; the bottom line comes out blank, for its owner to lay
  // out again.  Returns how many lines dropped off the top (each kept line moved up by as
  // many); the cursor moves with its line.  Nothing changes when there is no memory for
  // the cells of the new size.
  std::optional<int> resize(DisplaySize size, int lowest_kept_line);

 private:
  std::size_t index(int line, int column) const {
    return static_cast<std::size_t>(line - 1) * static_cast<std::size_t>(size_.width) + static_cast<std::size_t>(column - 1);
  }
  bool on_display(int line, int column) const {
    return line >= 1 && line <= size_.height && column >= 1 && column <= size_.width;
  }
  std::size_t cell_count() const { return index(size_.height, size_.width) + 1; }
  void blank_cells(std::size_t first, std::size_t count);

  DisplaySize size_;
  // Line after line, W cells each: the codes apart from the colours, so that a run of cells
  // goes to the display as it stands.
  std::unique_ptr<char[]> codes_;
  std::unique_ptr<CellColours[]> colours_;
  ShownCursor cursor_;
};

}  // namespace zobrilla
