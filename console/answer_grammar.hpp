// The grammar of a typed answer: the one text item taken from the start of a line.
#pragma once
#include <cstddef>

#include "console/text.hpp"

namespace zobrilla {

// The text item at the start of a typed line, and what follows it after blanks.  The text
// is a part of the line: nothing is stored until the item is accepted.
struct TextItem {
  enum class Follower { end_of_line, comma, other };
  TextView text;
  Follower follower = Follower::end_of_line;

  friend bool operator==(const TextItem&, const TextItem&) = default;
};

// The line editor never keeps a tab or a line feed, but the grammar skips them too.
inline constexpr bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

namespace answer_grammar {

inline std::size_t skip_separators(TextView line, std::size_t at) {
  while (at < line.size() && is_separator(line[at])) ++at;
  return at;
}

inline TextItem::Follower follower_at(TextView line, std::size_t at) {
  if (at >= line.size()) return TextItem::Follower::end_of_line;
  return line[at] == ',' ? TextItem::Follower::comma : TextItem::Follower::other;
}

inline TextItem take_quoted_item(TextView line, std::size_t opening_quote) {
  const std::size_t first = opening_quote + 1;
  const std::size_t closing_quote = line.find('"', first);
  if (closing_quote == TextView::npos) return {line.substr(first), TextItem::Follower::end_of_line};
  return {line.substr(first, closing_quote - first), follower_at(line, skip_separators(line, closing_quote + 1))};
}

inline TextItem take_plain_item(TextView line, std::size_t first) {
  std::size_t stop = first;
  while (stop < line.size() && line[stop] != ',') ++stop;
  // Only blanks go at the end; a tab there would stay.
  std::size_t end = stop;
  while (end > first && line[end - 1] == ' ') --end;
  return {TextView(line.data() + first, end - first), follower_at(line, stop)};
}

}  // namespace answer_grammar

// The grammar of an answer: blanks first; a quoted item runs to the next double quote (or
// the end of the line), a plain item to the first comma (or the end), less its trailing
// blanks.
inline TextItem take_text_item(TextView line) {
  // Most answers are one plain item as they stand, which the reading below would give.
  if (!line.empty() && !is_separator(line.front()) && line.front() != '"' && line.back() != ' ' &&
      !holds_byte(line, ',')) {
    return {line, TextItem::Follower::end_of_line};
  }
  const std::size_t first = answer_grammar::skip_separators(line, 0);
  if (first < line.size() && line[first] == '"') return answer_grammar::take_quoted_item(line, first);
  return answer_grammar::take_plain_item(line, first);
}

}  // namespace zobrilla
