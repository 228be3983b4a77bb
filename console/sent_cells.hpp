// What the terminal has been sent, kept cell by cell.
#pragma once
#include <memory>
#include <string_view>

#include "platform/display.hpp"

namespace zobrilla {

// What the terminal has been sent, cell by cell: the display's own record beside the record
// of what it should show, so that only the difference between the two is written.  Its
// content is unknown at the start and after the terminal lost what it showed (a resize, a
// stop); the terminal is then set up afresh before anything else is written.
class SentCells final : public ShownCodes {
 public:
  // Without the memory for the cells, nothing can be kept: see has_room.
  explicit SentCells(DisplaySize size);
  bool has_room() const { return codes_ != nullptr; }

  DisplaySize size() const { return size_; }
  bool known() const { return known_; }
  // The terminal's content is lost.
  void forget() { known_ = false; }
  // Room for the cells of `size`, kept for the next use; false when there is no memory for it.
  bool make_room_for(DisplaySize size);
  // The terminal is blank now, at `size`, for which there is room.
  void blank_all(DisplaySize size);

  // The cells of a line, size().width of them.
  char* row(int line) { return codes_.get() + row_offset(line); }
  const char* row(int line) const { return codes_.get() + row_offset(line); }
  std::string_view codes(int line, int first_column, int count) const override {
    return {row(line) + first_column - 1, static_cast<std::size_t>(count)};
  }
  // Lines 1 to H - 1 move up by one, line H - 1 becomes blank, line H stays.
  void scroll_text_area_up();

 private:
  std::size_t row_offset(int line) const {
    return static_cast<std::size_t>(line - 1) * static_cast<std::size_t>(size_.width);
  }

  DisplaySize size_;
  std::size_t room_ = 0;
  bool known_ = false;
  std::unique_ptr<char[]> codes_;
};

}  // namespace zobrilla
