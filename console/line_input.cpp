#include "console/line_input.hpp"

#include <algorithm>
#include <cstring>
#include <new>

#include "console/failure_messages.hpp"

namespace zobrilla {
namespace {

constexpr TextView refusal = "Redo from start";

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

TextItem take_plain_item(TextView line, std::size_t first) {
  const std::size_t stop = std::min(line.find(',', first), line.size());
  // Only blanks go at the end; a tab there would stay.
  std::size_t end = stop;
  while (end > first && line[end - 1] == ' ') --end;
  return {TextView(line.data() + first, end - first), follower_at(line, stop)};
}

}  // namespace

TextItem take_text_item(TextView line) {
  const std::size_t first = skip_separators(line, 0);
  if (first < line.size() && line[first] == '"') return take_quoted_item(line, first);
  return take_plain_item(line, first);
}

void LineInput::input_text_item(TextView prompt, Text& target) {
  for (;;) {
    const TextItem item = take_text_item(read_answer_line(prompt));
    const bool alone = item.follower == TextItem::Follower::end_of_line;
    const bool room = item.text.size() <= answer_space_;
    if (alone && room && stored(item.text, target)) return;
    // An answer alone on its line that was not stored found no room for it.
    if (alone || !room) say(failure_message(failure::out_of_string_space));
    say(refusal);
    screen_.line_end();
  }
}

// The item is copied into the target, which it is no part of.
bool LineInput::stored(TextView item, Text& target) {
  try {
    target.resize(item.size());  // the one step that can fail, and then it changes nothing
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::memcpy(target.data(), item.data(), item.size());
  return true;
}

// The prompt, the question mark and the typed line, ended where print_line would end it.
TextView LineInput::read_answer_line(TextView prompt) {
  if (!prompt.empty()) screen_.write(prompt);  // the dialogue's prompts are all empty
  screen_.write(question);
  const TextView line = editor_.read_line();
  screen_.line_end();
  // The transcript got its line end; the echo on the display needs its own.
  if (screen_.output_redirected() && !input_redirected_) screen_.text_area().line_end();
  return line;
}

// A message on a line of its own, below the typed line.
void LineInput::say(TextView message) {
  screen_.line_end();
  screen_.write(message);
}

}  // namespace zobrilla
