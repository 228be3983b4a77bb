/*
 * Replays the keys and events on a model of the dialogue, so that the real screen can be compared
 * with it. Keys go through press(), which edits line_; Enter, a break or the end of the input
 * moves stage_ on through next_prompt() or end(). Events must be reported in the order the program
 * takes them, because characters_fit() and stays_in_view() answer for the line as it stands at
 * that moment.
 */
#include "soak/expectation.hpp"

#include <algorithm>

#include "soak/answer_outcome.hpp"

namespace zobrilla::soak {

Expectation::Expectation(InputKind input, e2e::TerminalSize size)
    : input_(input), size_(size), line_above_{std::string(go_prompt_line), size.columns} {}

void Expectation::press(const Key& key) {
  if (!editor_waits()) return;
  if (key.action == KeyAction::character) {
    if (run_length_ == 0) {
      run_start_length_ = line_.text().size();
      run_start_position_ = line_.position();
    }
    ++run_length_;
    line_.gather(key.code);
    longest_text_ = std::max(longest_text_, line_.text().size() + line_.gathered().size());
    return;
  }
  // Gathered characters go in before the key acts; otherwise Enter would read the answer without
  // them.
  line_.put_in_gathered();
  run_length_ = 0;
  switch (key.action) {
    case KeyAction::accept_line: return enter();
    case KeyAction::break_run:
      last_text_ = line_.text();
      return end(Ending::break_key);
    case KeyAction::switch_key_line: key_line_on_ = !key_line_on_; return;
    default:
      line_.act(key.action);
      longest_text_ = std::max(longest_text_, line_.text().size());
      return;
  }
}

void Expectation::wait() {
  if (input_ == InputKind::terminal) line_.put_in_gathered();
  run_length_ = 0;
}

bool Expectation::characters_fit(std::size_t count) const {
  if (input_ == InputKind::pipe) return true;  // groups of 16, whatever the timing
  const std::size_t typed = run_length_ + count;
  // Measured from before the run, so it does not matter how much of the run is already in the
  // line.
  const std::size_t length = run_length_ == 0 ? line_.text().size() : run_start_length_;
  const std::size_t position = run_length_ == 0 ? line_.position() : run_start_position_;
  // With 10 characters, the position at 4 and 8 typed, inserting gives 18 and overwriting max(10,
  // 12) = 12.
  const std::size_t after = line_.insert_mode() ? length + typed : std::max(length, position + typed);
  return after <= longest_typed_line;
}

bool Expectation::stays_in_view(const Key& key) const {
  constexpr std::size_t prompt_and_cursor = 3;
  // An 80x25 window gives 24 * 80 - 3 = 1917.
  const auto room = static_cast<std::size_t>((size_.lines - 1) * size_.columns) - prompt_and_cursor;
  // The key is tried on a copy, so asking leaves the model unchanged.
  EditedLine line = line_;
  if (key.action == KeyAction::character) {
    line.gather(key.code);
  } else {
    line.put_in_gathered();
    line.act(key.action);
  }
  return line.text().size() + line.gathered().size() <= room;
}

void Expectation::closing_key_pressed() {
  if (stage_ == Stage::key_wait) stage_ = Stage::ended;
}

void Expectation::input_ended() {
  if (!editor_waits()) return;
  // Characters still gathered at the end of the input never reach the line, so last_text_ lacks
  // them.
  line_.drop_gathered();
  last_text_ = line_.text();
  end(Ending::end_of_input);
}

std::optional<Expectation::WrittenLine> Expectation::line_above_prompt() const {
  // Resizing back to the old width is not enough: only next_prompt() sets the flag again.
  if (!line_above_is_as_written_ || line_above_.width != size_.columns) return std::nullopt;
  return line_above_;
}

void Expectation::enter() {
  last_text_ = line_.text();
  const AnswerOutcome outcome = outcome_of(last_text_);
  if (outcome.refused) return next_prompt(stage_, refusal_line);
  if (stage_ == Stage::go_prompt) {
    return outcome.item == "go" ? next_prompt(Stage::closing_prompt, restart_prompt_line)
                                : next_prompt(Stage::go_prompt, go_prompt_line);
  }
  if (outcome.item == "restart") return next_prompt(Stage::go_prompt, go_prompt_line);
  end(Ending::closing_answer);
}

void Expectation::next_prompt(Stage stage, std::string_view line_above) {
  stage_ = stage;
  line_ = EditedLine{};
  longest_text_ = 0;
  line_above_ = {std::string(line_above), size_.columns};
  line_above_is_as_written_ = true;
}

void Expectation::end(Ending ending) {
  ending_ = ending;
  // The closing key wait comes only when both the keyboard and the display are the console.
  stage_ = ending == Ending::break_key && input_ == InputKind::terminal ? Stage::key_wait : Stage::ended;
}

}  // namespace zobrilla::soak
