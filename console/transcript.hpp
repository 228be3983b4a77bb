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

  // Bytes as they stand, counted in the column.
  void write(TextView bytes) {
    out_.put(bytes);
    state_.stream_column += static_cast<int>(bytes.size());
  }
  void line_end() {
    out_.put(line_end_bytes);
    state_.stream_column = 1;
  }
  int column() const { return state_.stream_column; }

 private:
  static constexpr TextView line_end_bytes = "\r\n";

  ScreenState& state_;
  OutputChannel& out_;
};

}  // namespace zobrilla
