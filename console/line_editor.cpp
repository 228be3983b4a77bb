#include "console/line_editor.hpp"

namespace zobrilla {

Text LineReader::read_line() {
  Text text;
  for (;;) {
    const Key key = keyboard_.next_key();
    switch (key.name) {
      case KeyName::character:
        if (text.size() < longest_typed_line) {
          text.push_back(static_cast<char>(key.code));
          screen_.echo_characters(TextView(&text.back(), 1));
        } else {
          screen_.ring_bell();
        }
        break;
      case KeyName::enter:
        if (screen_.state().output_redirected) screen_.write_to_stream(text);
        return text;
      case KeyName::break_key: ends_.end_by_break();
      case KeyName::end_of_input: ends_.report_failure(failure::input_past_end, ends_.last_call());
      default: break;
    }
  }
  (void)input_redirected_;
}

}  // namespace zobrilla
