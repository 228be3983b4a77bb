// Line input's refusal of a line: "Redo from start", and "Out of string space" before it.
#include "console/line_input.hpp"

#include "console/failure_messages.hpp"

namespace zobrilla {
namespace {

constexpr TextView refusal = "Redo from start";

}  // namespace

// An answer alone on its line that was not stored found no room for it.
void LineInput::refuse(const TextItem& item) {
  if (item.follower == TextItem::Follower::end_of_line || item.text.size() > answer_space_) {
    say(failure_message(failure::out_of_string_space));
  }
  say(refusal);
  screen_.line_end();
}

// A message on a line of its own, below the typed line.
void LineInput::say(TextView message) {
  screen_.line_end();
  screen_.write(message);
}

}  // namespace zobrilla
