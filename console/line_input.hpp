// Line input: the prompt, the typed line and the one text item taken from it.
#pragma once
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

#include "console/answer_grammar.hpp"
#include "console/arrangement.hpp"
#include "console/line_editor.hpp"
#include "console/screen_output.hpp"
#include "console/text.hpp"
#include "platform/output_channel.hpp"

namespace zobrilla {

// True when both texts have the same length and the same code at every position.
inline bool texts_equal(TextView a, TextView b) {
  return a.size() == b.size() && (b.empty() || std::memcmp(a.data(), b.data(), b.size()) == 0);
}

// How many characters of memory an answer may take.  The run leaves it unlimited, so that
// only the memory of the machine bounds it; a smaller room shows what running out looks like.
inline constexpr std::size_t unlimited_answer_space = std::numeric_limits<std::size_t>::max();

// Reads the user's answers: a prompt, "? ", one line in the line editor, and exactly one
// text item from it; any other line is refused with "Redo from start" and asked again.
class LineInput {
 public:
  LineInput(ScreenOutput& screen, LineEditor& editor, Arrangement arrangement,
            std::size_t answer_space = unlimited_answer_space)
      : screen_(screen), editor_(editor), arrangement_(arrangement), answer_space_(answer_space) {}

  // Does not return before a line is accepted; the target keeps its value until then.
  void input_text_item(TextView prompt, Text& target) {
    for (;;) {
      const TextItem item = take_text_item(read_answer_line(prompt));
      const bool alone = item.follower == TextItem::Follower::end_of_line;
      if (alone && item.text.size() <= answer_space_ && stored(item.text, target)) return;
      refuse(item);
    }
  }

 private:
  static constexpr TextView question = "? ";

  // The prompt, the question mark and the typed line, ended where print_line would end it.
  // The transcript's line ended with the answer at Enter; the echo's line ends here, on the
  // display, which shows the echo unless both streams are redirected.
  TextView read_answer_line(TextView prompt) {
    if (!prompt.empty()) screen_.write(prompt);  // the dialogue's prompts are all empty
    screen_.write(question);
    const TextView line = editor_.read_line();
    if (!(arrangement_.input_redirected && arrangement_.output_redirected)) screen_.end_echo_line();
    return line;
  }
  // The item stored in the target; false when there is no memory for it.
  static bool stored(TextView item, Text& target) {
    if (item.size() != target.size()) {
      try {
        target.resize(item.size());  // the one step that can fail, and then it changes nothing
      } catch (const std::bad_alloc&) {
        return false;
      }
    }
    copy_bytes(target.data(), item);
    return true;
  }
  void refuse(const TextItem& item);
  void say(TextView message);

  ScreenOutput& screen_;
  LineEditor& editor_;
  Arrangement arrangement_;
  std::size_t answer_space_;
};

}  // namespace zobrilla
