#pragma once
#include <cstddef>
#include <limits>

#include "console/answer_grammar.hpp"
#include "console/line_editor.hpp"
#include "console/redirected_keyboard.hpp"
#include "console/screen_output.hpp"
#include "console/text.hpp"

namespace zobrilla {

// True when both texts have the same length and the same code at every position.  Compared
// a word of 8 bytes at a time, the bytes of a shorter text in overlapping pieces that cover
// them all (a byte compared twice changes nothing), with no loop over the bytes of the short
// texts that answers are.  Always inline: an answer is compared where it is stored and where
// the dialogue tests it, and a call would cost more than the comparison.
[[gnu::always_inline]] inline bool texts_equal(TextView a, TextView b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
      if (word_of(a, at) != word_of(b, at)) return false;
    }
    return word_of(a, size - 8) == word_of(b, size - 8);
  }
  if (size >= 4) return ends_of_short(a) == ends_of_short(b);
  return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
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
  // Inline: an answer read ahead is a batch run's every answer.
  void input_text_item(TextView prompt, Text& target) {
    if (answers_read_ahead_ != nullptr && prompt.empty() && took_answer_read_ahead(target)) return;
    ask_until_accepted(prompt, target);
  }

  // Where the display shows nothing and standard output is redirected, answers read ahead
  // whole can be taken straight from the redirected standard input, past the line editor.
  void take_answers_read_ahead_from(RedirectedKeyboard& keys) { answers_read_ahead_ = &keys; }

 private:
  static constexpr TextView question = "? ";

  bool took_answer_read_ahead(Text& target);
  void ask_until_accepted(TextView prompt, Text& target);
  // The item stored in the target, which keeps its value when there is no memory for it.  A
  // target that holds the item already is left as it is: the caller compares it at once, and
  // bytes just written would have to be read back.
  static bool stored(TextView item, Text& target) { return texts_equal(target, item) || stored_anew(item, target); }
  static bool stored_anew(TextView item, Text& target);
  TextView read_answer_line(TextView prompt);
  void say(TextView message);

  ScreenOutput& screen_;
  LineEditor& editor_;
  bool input_redirected_;
  std::size_t answer_space_;
  RedirectedKeyboard* answers_read_ahead_ = nullptr;
};

// An answer read ahead whole where nothing is shown, taken only when it is one plain item as
// it stands: the question, its echo and the line end go into the transcript in one write, as
// they would one after the other.  Any other line is left to the line editor, which takes it
// just as it would have been taken here.
inline bool LineInput::took_answer_read_ahead(Text& target) {
  const auto whole = whole_line_at_start(answers_read_ahead_->bytes_waiting());
  if (!whole || !is_whole_plain_item(whole->text) || whole->text.size() > answer_space_) return false;
  if (!stored(whole->text, target)) return false;
  answers_read_ahead_->take_bytes(whole->keys);
  screen_.transcript().answered_line(question, whole->text);
  return true;
}

}  // namespace zobrilla
