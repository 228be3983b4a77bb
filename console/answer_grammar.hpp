#pragma once
#include <cstddef>
#include <cstdint>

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

// The grammar of an answer: blanks first; a quoted item runs to the next double quote (or
// the end of the line), a plain item to the first comma (or the end), less its trailing blanks.
TextItem take_text_item(TextView line);

// The line editor never keeps a tab or a line feed, but the grammar skips them too.
inline constexpr bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Whether the byte occurs in the text.  Read a word of 8 bytes at a time, the bytes of a
// shorter text in overlapping pieces that cover them all (a byte read twice changes nothing),
// so that the short answers that most answers are take no loop over their bytes.
inline bool contains_byte(TextView text, char byte) {
  constexpr std::uint64_t each_byte = 0x0101010101010101;
  const std::uint64_t pattern = each_byte * static_cast<unsigned char>(byte);
  // True when one of the eight bytes equals the byte: that byte of the difference is zero.
  const auto in_word = [pattern](std::uint64_t word) {
    const std::uint64_t difference = word ^ pattern;
    return ((difference - each_byte) & ~difference & (each_byte * 0x80)) != 0;
  };
  const std::size_t size = text.size();
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
      if (in_word(word_of(text, at))) return true;
    }
    return in_word(word_of(text, size - 8));
  }
  if (size >= 4) return in_word(ends_of_short(text));
  return size > 0 && (text[0] == byte || text[size / 2] == byte || text[size - 1] == byte);
}

// A line that is one plain item as it stands: no blank before or after it, no opening quote,
// no comma.  Most answers are such lines, and the general reading would give just this.
inline bool is_whole_plain_item(TextView line) {
  return !line.empty() && !is_separator(line.front()) && line.front() != '"' && line.back() != ' ' &&
         !contains_byte(line, ',');
}

}  // namespace zobrilla
