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

// The grammar of an answer: blanks first; a quoted item runs to the next double quote (or
// the end of the line), a plain item to the first comma (or the end), less its trailing blanks.
TextItem take_text_item(TextView line);

// The line editor never keeps a tab or a line feed, but the grammar skips them too.
inline constexpr bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace zobrilla
