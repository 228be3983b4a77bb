#pragma once
// What the program must show, worked out from the keys and events alone: the line being
// typed (the program's own value model of an edited line, fed the same keys), where the
// dialogue stands, the function-key line and the window's size.
#include <cstddef>
#include <optional>
#include <string>

#include "console/edited_line.hpp"
#include "console/keys.hpp"
#include "e2e/harness/terminal_size.hpp"

namespace zobrilla::soak {

enum class InputKind { terminal, pipe };

inline constexpr std::string_view go_prompt_line = "Type `go' to begin the generator.";
inline constexpr std::string_view restart_prompt_line = "Type `restart' to restart, `exit' to exit.";
inline constexpr std::string_view refusal_line = "Redo from start";

class Expectation {
 public:
  enum class Stage { go_prompt, closing_prompt, key_wait, ended };
  enum class Ending { none, closing_answer, break_key, end_of_input };

  // A line the display shows as the program wrote it, at the width it had then.
  struct WrittenLine {
    std::string text;
    int width = 0;
  };

  Expectation(InputKind input, e2e::TerminalSize size);

  // A key the line editor takes, in its turn.
  void press(const Key& key);
  // The program has taken every key and waits: on a terminal what was gathered shows.
  void wait();
  void closing_key_pressed();
  void input_ended();
  void resize(e2e::TerminalSize size) { size_ = size, line_above_is_as_written_ = false; }

  // Whether `count` more characters can join the ones typed since the line last changed
  // and still fit into the line however the program groups them.  Only a group that
  // would overflow the line depends on the grouping (it is refused whole).
  bool characters_fit(std::size_t count) const;
  // Whether the text, with this key pressed, still fits into the text area after its
  // prompt, the cursor after it included.
  bool stays_in_view(const Key& key) const;

  Stage stage() const { return stage_; }
  Ending ending() const { return ending_; }
  bool editor_waits() const { return stage_ == Stage::go_prompt || stage_ == Stage::closing_prompt; }
  const EditedLine& line() const { return line_; }
  // The text of the last line left: by Enter, a break or the end of the input.
  const std::string& last_text() const { return last_text_; }
  // The longest the text has been since its prompt: it may have scrolled the prompt out
  // of view, and a text that gets shorter does not scroll it back.
  std::size_t longest_text() const { return longest_text_; }
  bool key_line_on() const { return key_line_on_; }
  InputKind input() const { return input_; }
  e2e::TerminalSize size() const { return size_; }
  // The line just above the prompt, while no resize has cut it since it was written.
  std::optional<WrittenLine> line_above_prompt() const;

 private:
  void enter();
  void next_prompt(Stage stage, std::string_view line_above);
  void end(Ending ending);

  InputKind input_;
  e2e::TerminalSize size_;
  Stage stage_ = Stage::go_prompt;
  Ending ending_ = Ending::none;
  EditedLine line_;
  std::string last_text_;
  bool key_line_on_ = false;
  WrittenLine line_above_;
  bool line_above_is_as_written_ = true;
  // Characters typed since the line last changed, and the line as it stood before them.
  std::size_t longest_text_ = 0;
  std::size_t run_length_ = 0;
  std::size_t run_start_length_ = 0;
  std::size_t run_start_position_ = 0;
};

}  // namespace zobrilla::soak
