#pragma once
#include "console/screen_state.hpp"
#include "console/text.hpp"
#include "platform/output_channel.hpp"

namespace zobrilla {

// A redirected standard output: the bytes of every line, each line ended by CR LF, and the
// column its current line has reached.  Inline: it is the path of a batch run's every line.
class Transcript {
 public:
  Transcript(ScreenState& state, OutputChannel& standard_output) : state_(state), out_(standard_output) {}

  // Bytes as they stand, counted in the column.  The column is counted before the bytes are
  // copied, which the compiler must take to change anything.
  void write(TextView bytes) {
    state_.stream_column += static_cast<int>(bytes.size());
    out_.put(bytes);
  }
  void line_end() {
    state_.stream_column = 1;
    out_.put(line_end_bytes);
  }
  void print_line(TextView text) {
    if (starts_new_line(state_.stream_column, state_.width, text.size())) line_end();
    state_.stream_column = 1;
    out_.put(text, line_end_bytes);
  }
  int column() const { return state_.stream_column; }

 private:
  static constexpr TextView line_end_bytes = "\r\n";

  ScreenState& state_;
  OutputChannel& out_;
};

}  // namespace zobrilla
