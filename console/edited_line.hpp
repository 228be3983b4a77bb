// The edited line as a value: the text, the editing position, insert mode, and the changes.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/keys.hpp"
#include "console/text.hpp"

namespace zobrilla {

// What the display must do after the line has changed.
struct LineChange {
  static constexpr std::size_t unchanged = std::string::npos;
  // The text is shown anew from this position to its end (the columns it no longer uses
  // blanked); `unchanged` when no character moved.
  std::size_t redraw_from = unchanged;
  bool bell = false;

  // Two changes shown by one redraw.
  LineChange& operator+=(const LineChange& later);
  friend bool operator==(const LineChange&, const LineChange&) = default;
};

// The line being typed, with no display in it: the text, the editing position, insert
// mode and the characters gathered but not yet put in.
class EditedLine {
 public:
  static constexpr std::size_t largest_group = 16;

  const Text& text() const { return text_; }
  std::size_t position() const { return position_; }
  bool insert_mode() const { return insert_mode_; }
  TextView gathered() const { return {gathered_.data(), gathered_count_}; }

  // A typed character joins the gathered ones; a full group is put in first.
  LineChange gather(std::uint8_t code) {
    LineChange change;
    if (gathered_count_ == largest_group) change = put_in_gathered();
    gathered_[gathered_count_++] = static_cast<char>(code);
    return change;
  }
  // The gathered characters go in as one group.
  LineChange put_in_gathered();
  // The characters of an unfinished line that is given up.
  void drop_gathered() { gathered_count_ = 0; }

  // Any key that is not a character and does not end the line or touch the display's
  // bottom line (Enter only switches insert mode off).
  LineChange act(KeyAction key);

 private:
  LineChange delete_back();
  LineChange delete_at_position();
  LineChange move_left();
  LineChange move_right();
  LineChange move_home();
  LineChange move_end();
  LineChange word_left();
  LineChange word_right();
  LineChange erase_line();
  LineChange erase_to_end();
  LineChange switch_insert_mode();
  LineChange tab();
  // All of the group at the editing position, or none of it and the bell.
  LineChange put_in(TextView group);
  LineChange erase(std::size_t first, std::size_t count);

  Text text_;
  std::size_t position_ = 0;
  bool insert_mode_ = false;
  std::array<char, largest_group> gathered_{};
  std::size_t gathered_count_ = 0;
};

}  // namespace zobrilla
