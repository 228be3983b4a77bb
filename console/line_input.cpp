#include "console/line_input.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "console/failure_messages.hpp"
#include "platform/output_channel.hpp"

namespace zobrilla {
namespace {

constexpr TextView question = "? ";
constexpr TextView refusal = "Redo from start";

// The line editor never keeps a tab or a line feed, but the grammar skips them too.
constexpr bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::size_t skip_separators(TextView line, std::size_t at) {
  while (at < line.size() && is_separator(line[at])) ++at;
  return at;
}

TextItem::Follower follower_at(TextView line, std::size_t at) {
  if (at >= line.size()) return TextItem::Follower::end_of_line;
  return line[at] == ',' ? TextItem::Follower::comma : TextItem::Follower::other;
}

TextItem take_quoted_item(TextView line, std::size_t opening_quote) {
  const std::size_t first = opening_quote + 1;
  const std::size_t closing_quote = line.find('"', first);
  if (closing_quote == TextView::npos) return {line.substr(first), TextItem::Follower::end_of_line};
  return {line.substr(first, closing_quote - first), follower_at(line, skip_separators(line, closing_quote + 1))};
}

inline TextItem take_plain_item(TextView line, std::size_t first) {
  // The lines are short: a plain loop finds the comma sooner than memchr would.
  std::size_t stop = first;
  while (stop < line.size() && line[stop] != ',') ++stop;
  // Only blanks go at the end; a tab there would stay.
  std::size_t end = stop;
  while (end > first && line[end - 1] == ' ') --end;
  return {TextView(line.data() + first, end - first), follower_at(line, stop)};
}

// Whether the byte occurs in the text.  Read a word of 8 bytes at a time, the bytes of a
// shorter text in overlapping pieces that cover them all (a byte read twice changes nothing),
// so that the short answers that most answers are take no loop over their bytes.
bool contains_byte(TextView text, char byte) {
  constexpr std::uint64_t each_byte = 0x0101010101010101;
  const std::uint64_t pattern = each_byte * static_cast<unsigned char>(byte);
  // True when one of the eight bytes equals the byte: that byte of the difference is zero.
  const auto in_word = [pattern](std::uint64_t word) {
    const std::uint64_t difference = word ^ pattern;
    return ((difference - each_byte) & ~difference & (each_byte * 0x80)) != 0;
  };
  const auto word_at = [text](std::size_t at) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    return word;
  };
  const std::size_t size = text.size();
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
      if (in_word(word_at(at))) return true;
    }
    return in_word(word_at(size - 8));
  }
  if (size >= 4) {
    std::uint32_t head = 0, tail = 0;
    std::memcpy(&head, text.data(), 4);
    std::memcpy(&tail, text.data() + size - 4, 4);
    return in_word(head | std::uint64_t{tail} << 32);
  }
  return size > 0 && (text[0] == byte || text[size / 2] == byte || text[size - 1] == byte);
}

// A line that is one plain item as it stands: no blank before or after it, no opening quote,
// no comma.  Most answers are such lines, and the general reading would give just this.
bool is_whole_plain_item(TextView line) {
  return !line.empty() && !is_separator(line.front()) && line.front() != '"' && line.back() != ' ' &&
         !contains_byte(line, ',');
}

// Here, so that it can go inline into every answer's way.
inline TextItem take_item(TextView line) {
  if (is_whole_plain_item(line)) return {line, TextItem::Follower::end_of_line};
  const std::size_t first = skip_separators(line, 0);
  if (first < line.size() && line[first] == '"') return take_quoted_item(line, first);
  return take_plain_item(line, first);
}

// The item is copied once, into the target (which it is no part of); the target keeps its
// value when there is no memory for it.  A target that holds the item already is left as it
// is: the caller compares it at once, and bytes just written would have to be read back.
bool stored(TextView item, Text& target) {
  if (texts_equal(target, item)) return true;
  try {
    target.resize(item.size());  // the one step that can fail, and then it changes nothing
  } catch (const std::bad_alloc&) {
    return false;
  }
  copy_bytes(target.data(), item);
  return true;
}

}  // namespace

TextItem take_text_item(TextView line) { return take_item(line); }

// The prompt, the question mark and the typed line, ended where print_line would end it.
inline TextView LineInput::read_answer_line(TextView prompt) {
  if (!prompt.empty()) screen_.write(prompt);  // the dialogue's prompts are all empty
  screen_.write(question);
  const TextView line = editor_.read_line();
  screen_.line_end();
  // The transcript got its line end; the echo on the display needs its own.
  if (screen_.output_redirected() && !input_redirected_) screen_.text_area().line_end();
  return line;
}

// An answer read ahead whole where nothing is shown, taken only when it is accepted as it
// stands: the question, its echo and the line end go into the transcript in one write, as
// they would one after the other.  Any other line is left to the line editor, which takes
// it just as it would have been taken here.
inline bool LineInput::took_answer_read_ahead(Text& target) {
  const auto whole = whole_line_at_start(answers_read_ahead_->bytes_waiting());
  if (!whole) return false;
  const TextItem item = take_item(whole->text);
  if (item.follower != TextItem::Follower::end_of_line || item.text.size() > answer_space_) return false;
  if (!stored(item.text, target)) return false;
  answers_read_ahead_->take_bytes(whole->keys);
  screen_.transcript().answered_line(question, whole->text);
  return true;
}

void LineInput::input_text_item(TextView prompt, Text& target) {
  if (answers_read_ahead_ != nullptr && prompt.empty() && took_answer_read_ahead(target)) return;
  ask_until_accepted(prompt, target);
}

void LineInput::ask_until_accepted(TextView prompt, Text& target) {
  for (;;) {
    const TextItem item = take_item(read_answer_line(prompt));
    const bool alone = item.follower == TextItem::Follower::end_of_line;
    const bool room = item.text.size() <= answer_space_;
    if (alone && room && stored(item.text, target)) return;
    // An answer alone on its line that was not stored found no room for it.
    if (alone || !room) say(failure_message(failure::out_of_string_space));
    say(refusal);
    screen_.line_end();
  }
}

// A message on a line of its own, below the typed line.
void LineInput::say(TextView message) {
  screen_.line_end();
  screen_.write(message);
}

}  // namespace zobrilla
