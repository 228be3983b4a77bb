#include "console/line_input.hpp"

#include <new>

namespace zobrilla {
namespace {

constexpr TextView question = "? ";
constexpr TextView refusal = "Redo from start";
constexpr TextView no_string_space = "Out of string space";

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
  if (closing_quote == TextView::npos) return {Text(line.substr(first)), TextItem::Follower::end_of_line};
  Text text(line.substr(first, closing_quote - first));
  return {std::move(text), follower_at(line, skip_separators(line, closing_quote + 1))};
}

TextItem take_plain_item(TextView line, std::size_t first) {
  const std::size_t comma = line.find(',', first);
  const std::size_t stop = comma == TextView::npos ? line.size() : comma;
  TextView text = line.substr(first, stop - first);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return {Text(text), follower_at(line, stop)};
}

}  // namespace

TextItem take_text_item(TextView line) {
  const std::size_t first = skip_separators(line, 0);
  if (first < line.size() && line[first] == '"') return take_quoted_item(line, first);
  return take_plain_item(line, first);
}

bool texts_equal(TextView a, TextView b) { return a.size() == b.size() && a == b; }

void LineInput::input_text_item(TextView prompt, Text& target) {
  for (;;) {
    screen_.write_characters(prompt);
    screen_.write_characters(question);
    const Text line = reader_.read_line();
    screen_.line_end();
    // The display shows the echo; it too gets its line end when the transcript goes elsewhere.
    if (screen_.state().output_redirected && !input_redirected_) screen_.echo_line_end();
    try {
      TextItem item = take_text_item(line);
      if (item.follower == TextItem::Follower::end_of_line) {
        target = std::move(item.text);
        return;
      }
    } catch (const std::bad_alloc&) {
      screen_.line_end();
      screen_.write_characters(no_string_space);
    }
    screen_.line_end();
    screen_.write_characters(refusal);
    screen_.line_end();
  }
}

}  // namespace zobrilla
