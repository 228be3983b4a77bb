#include "console/line_input.hpp"

#include <algorithm>
#include <new>

#include "console/failure_messages.hpp"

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

TextItem take_plain_item(TextView line, std::size_t first) {
  const std::size_t stop = std::min(line.find(',', first), line.size());
  TextView text = line.substr(first, stop - first);
  // Only blanks go at the end; a tab there would stay.
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return {text, follower_at(line, stop)};
}

}  // namespace

TextItem take_text_item(TextView line) {
  const std::size_t first = skip_separators(line, 0);
  if (first < line.size() && line[first] == '"') return take_quoted_item(line, first);
  return take_plain_item(line, first);
}

bool texts_equal(TextView a, TextView b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void LineInput::input_text_item(TextView prompt, Text& target) {
  for (;;) {
    const Text line = read_answer_line(prompt);
    const TextItem item = take_text_item(line);
    std::optional<Text> answer = stored_copy(item.text);
    if (!answer) say(failure_message(failure::out_of_string_space));
    if (answer && item.follower == TextItem::Follower::end_of_line) {
      target = std::move(*answer);
      return;
    }
    say(refusal);
    screen_.line_end();
  }
}

// The prompt, the question mark and the typed line, ended where print_line would end it.
Text LineInput::read_answer_line(TextView prompt) {
  screen_.write(prompt);
  screen_.write(question);
  Text line = editor_.read_line();
  screen_.line_end();
  // The transcript got its line end; the echo on the display needs its own.
  if (screen_.state().output_redirected && !input_redirected_) screen_.text_area().line_end();
  return line;
}

std::optional<Text> LineInput::stored_copy(TextView item) const {
  if (item.size() > answer_space_) return std::nullopt;
  try {
    return Text(item);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

// A message on a line of its own, below the typed line.
void LineInput::say(TextView message) {
  screen_.line_end();
  screen_.write(message);
}

}  // namespace zobrilla
