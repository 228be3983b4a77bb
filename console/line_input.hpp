#pragma once
#include <cstddef>
#include <limits>

#include "console/line_editor.hpp"
#include "console/screen_output.hpp"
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

// True when both texts have the same length and the same code at every position.  Byte by
// byte: an answer just stored is compared at once, and a load of several bytes that were
// stored apart would wait until they have all been written.
inline bool texts_equal(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t at = 0; at < a.size(); ++at) {
    if (a[at] != b[at]) return false;
  }
  return true;
}

// How many characters of memory an answer may take.  The run leaves it unlimited, so that
// only the memory of the machine bounds it; a smaller room shows what running out looks like.
inline constexpr std::size_t unlimited_answer_space = std::numeric_limits<std::size_t>::max();

// Reads the user's answers: a prompt, "? ", one line in the line editor, and exactly one
// text item from it; any other line is refused with "Redo from start" and asked again.
class LineInput {
 public:
  LineInput(ScreenOutput& screen, LineEditor& editor, bool input_redirected,
            std::size_t answer_space = unlimited_answer_space)
      : screen_(screen), editor_(editor), input_redirected_(input_redirected), answer_space_(answer_space) {}

  // Does not return before a line is accepted; the target keeps its value until then.
  void input_text_item(TextView prompt, Text& target);

 private:
  TextView read_answer_line(TextView prompt);
  void say(TextView message);

  ScreenOutput& screen_;
  LineEditor& editor_;
  bool input_redirected_;
  std::size_t answer_space_;
};

}  // namespace zobrilla
