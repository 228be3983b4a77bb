#pragma once
#include <cstddef>
#include <limits>

#include "console/answer_grammar.hpp"
#include "console/line_editor.hpp"
#include "console/screen_output.hpp"
#include "console/text.hpp"

namespace zobrilla {

// True when both texts have the same length and the same code at every position.
inline bool texts_equal(TextView a, TextView b) { return a == b; }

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
  static constexpr TextView question = "? ";

  // The item stored in the target, which keeps its value when there is no memory for it.
  static bool stored(TextView item, Text& target);
  TextView read_answer_line(TextView prompt);
  void say(TextView message);

  ScreenOutput& screen_;
  LineEditor& editor_;
  bool input_redirected_;
  std::size_t answer_space_;
};

}  // namespace zobrilla
