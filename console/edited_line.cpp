// The edited line's operations: what each key does to the text and the editing position.
#include "console/edited_line.hpp"

#include <algorithm>

namespace zobrilla {
namespace {

// Each key changes the text, the editing position or insert mode, and the LineChange that comes
// back tells the display where to draw from and whether to ring. Text changes go through put_in
// and erase, which report the first changed position; a plain move reports nothing. The position
// stays between 0 and the text's size. Gathered characters stand outside the text, so a caller
// puts them in before act.
constexpr std::size_t tab_stop = 8;

constexpr bool is_word_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

LineChange redraw_from(std::size_t position) { return {position, false}; }
constexpr LineChange nothing{};
constexpr LineChange bell_only{LineChange::unchanged, true};

}  // namespace

LineChange& LineChange::operator+=(const LineChange& later) {
  // `unchanged` is the largest size_t, so a real position wins: 5 with `unchanged` gives 5, 5 with
  // 2 gives 2.
  redraw_from = std::min(redraw_from, later.redraw_from);
  bell = bell || later.bell;
  return *this;
}

LineChange EditedLine::put_in_gathered() {
  if (gathered_count_ == 0) return nothing;
  const LineChange change = put_in(gathered());
  // Emptied even when put_in refused the group: those characters are lost with the bell, not tried
  // again.
  gathered_count_ = 0;
  return change;
}

LineChange EditedLine::put_in(TextView group) {
  const std::size_t first = position_;
  if (insert_mode_) {
    if (text_.size() + group.size() > longest_typed_line) return bell_only;
    text_.insert(first, group);
  } else {
    // Overwriting lengthens the text only past its end: at position 3 of 5 characters, a group of
    // 4 replaces 2, adds 2 and makes 7.
    if (std::max(text_.size(), first + group.size()) > longest_typed_line) return bell_only;
    text_.replace(first, std::min(group.size(), text_.size() - first), group);
  }
  position_ += group.size();
  return redraw_from(first);
}

LineChange EditedLine::erase(std::size_t first, std::size_t count) {
  if (count == 0) return nothing;
  text_.erase(first, count);
  return redraw_from(first);
}

LineChange EditedLine::act(KeyAction key) {
  switch (key) {
    case KeyAction::delete_back: return delete_back();
    case KeyAction::delete_at_position: return delete_at_position();
    case KeyAction::move_left: return move_left();
    case KeyAction::move_right: return move_right();
    case KeyAction::move_home: return move_home();
    case KeyAction::move_end: return move_end();
    case KeyAction::word_left: return word_left();
    case KeyAction::word_right: return word_right();
    case KeyAction::erase_line: return erase_line();
    case KeyAction::erase_to_end: return erase_to_end();
    case KeyAction::switch_insert_mode: return switch_insert_mode();
    case KeyAction::tab: return tab();
    case KeyAction::ring_bell: return bell_only;
    case KeyAction::accept_line:
    case KeyAction::insert_mode_off: insert_mode_ = false; return nothing;
    default: return nothing;
  }
}

LineChange EditedLine::delete_back() {
  // At the line's start the first character goes instead, the position staying 0; an empty text
  // stays as it is.
  if (position_ == 0) return erase(0, text_.empty() ? 0 : 1);
  --position_;
  return erase(position_, 1);
}

LineChange EditedLine::delete_at_position() { return erase(position_, position_ < text_.size() ? 1 : 0); }

LineChange EditedLine::move_left() {
  insert_mode_ = false;
  if (position_ > 0) --position_;
  return nothing;
}

LineChange EditedLine::move_right() {
  insert_mode_ = false;
  if (position_ < text_.size()) {
    ++position_;
    return nothing;
  }
  return put_in(" ");
}

LineChange EditedLine::move_home() {
  insert_mode_ = false;
  position_ = 0;
  return nothing;
}

LineChange EditedLine::move_end() {
  insert_mode_ = false;
  position_ = text_.size();
  return nothing;
}

// Passes what is no letter or digit, then the word itself: in "AB CD", from 5 to 3, then to 0.
LineChange EditedLine::word_left() {
  insert_mode_ = false;
  while (position_ > 0 && !is_word_character(text_[position_ - 1])) --position_;
  while (position_ > 0 && is_word_character(text_[position_ - 1])) --position_;
  return nothing;
}

// Passes the rest of the word, then the gap, and so stops at the next word's start: in "AB CD",
// from 0 to 3.
LineChange EditedLine::word_right() {
  insert_mode_ = false;
  while (position_ < text_.size() && is_word_character(text_[position_])) ++position_;
  while (position_ < text_.size() && !is_word_character(text_[position_])) ++position_;
  return nothing;
}

LineChange EditedLine::erase_line() {
  insert_mode_ = false;
  position_ = 0;
  return erase(0, text_.size());
}

LineChange EditedLine::erase_to_end() {
  insert_mode_ = false;
  return erase(position_, text_.size() - position_);
}

LineChange EditedLine::switch_insert_mode() {
  insert_mode_ = !insert_mode_;
  return nothing;
}

LineChange EditedLine::tab() {
  // Between 1 and 8 blanks: position 3 gives 5, position 8 gives 8. With insert mode off they
  // overwrite what stands there.
  const Text blanks(tab_stop - position_ % tab_stop, ' ');
  return put_in(blanks);
}

}  // namespace zobrilla
