#pragma once
#include <cstddef>
#include <optional>

#include "console/edited_line.hpp"
#include "console/key_table.hpp"
#include "console/keyboard.hpp"
#include "console/screen_output.hpp"
#include "console/start_end.hpp"
#include "console/text.hpp"

namespace zobrilla {

// A whole line at the start of the keys read ahead, which is the answer as it stands: the
// line feeds before it do nothing on an empty line, and characters that are their own
// bytes, at most 255 of them, go in group after group at the end without a bell.
struct WholeLine {
  std::size_t keys = 0;  // the line feeds, the characters and the carriage return
  TextView text;
};

// None unless a carriage return ends such a line within the bytes.
inline std::optional<WholeLine> whole_line_at_start(TextView bytes) {
  std::size_t first = 0;
  while (first < bytes.size() && bytes[first] == '\n') ++first;
  const TextView rest = bytes.substr(first, longest_typed_line + 1);
  std::size_t length = 0;
  while (length < rest.size() && is_own_character(rest[length])) ++length;
  if (length == rest.size() || rest[length] != '\r') return std::nullopt;
  return WholeLine{first + length + 1, rest.substr(0, length)};
}

// The line editor where the display shows nothing (both standard streams redirected): the
// keys edit the line as ever, but only the bell and the finished answer can be seen, so
// neither the cursor nor the text's place on the display is kept.
class UnshownEditing {
 public:
  UnshownEditing(ScreenOutput& screen, Keyboard& keyboard, ProgramEnds& ends, bool input_redirected)
      : screen_(screen), keyboard_(keyboard), ends_(ends), input_redirected_(input_redirected) {}

  // As LineEditor::read_line; the line holds until the next call.  Inline: a whole line
  // read ahead is a batch run's every answer.
  TextView read_line() {
    if (const auto whole = whole_line_at_start(keyboard_.bytes_waiting())) {
      keyboard_.take_bytes(whole->keys);
      return enter(whole->text);
    }
    return read_key_by_key();
  }

 private:
  TextView read_key_by_key();
  // The answer goes into the transcript at Enter.
  TextView enter(TextView answer) {
    if (screen_.state().output_redirected) screen_.transcript().write(answer);
    return answer;
  }
  void wait_for_key();
  void ring_for(const LineChange& change);
  [[noreturn]] void end_by_break();

  ScreenOutput& screen_;
  Keyboard& keyboard_;
  ProgramEnds& ends_;
  bool input_redirected_;
  EditedLine line_;  // made afresh for every line; kept here for the line it returns
};

}  // namespace zobrilla
