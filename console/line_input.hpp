#pragma once
#include "console/line_editor.hpp"
#include "console/screen_output.hpp"
#include "console/text.hpp"

namespace zobrilla {

// The text item at the start of a typed line, and what follows it after blanks.
struct TextItem {
  enum class Follower { end_of_line, comma, other };
  Text text;
  Follower follower = Follower::end_of_line;
};

TextItem take_text_item(TextView line);

// True when both texts have the same length and the same code at every position.
bool texts_equal(TextView a, TextView b);

// Reads the user's answers: a prompt, "? ", one line in the line editor, and exactly one
// text item from it; any other line is refused with "Redo from start" and asked again.
class LineInput {
 public:
  LineInput(ScreenOutput& screen, LineReader& reader, bool input_redirected)
      : screen_(screen), reader_(reader), input_redirected_(input_redirected) {}

  void input_text_item(TextView prompt, Text& target);

 private:
  ScreenOutput& screen_;
  LineReader& reader_;
  bool input_redirected_;
};

}  // namespace zobrilla
