// The transcript: what the program writes into a redirected standard output.
#pragma once
#include "console/screen_state.hpp"
#include "console/text.hpp"
#include "platform/output_channel.hpp"

namespace zobrilla {

// A redirected standard output: the bytes of every line, each line ended by CR LF, and the
// column its current line has reached.
//
// Whether output goes here at all, and the column, are its own, beside the channel: a line
// then looks at no other object before its bytes are copied.
class Transcript {
 public:
  Transcript(const ScreenState& state, OutputChannel& standard_output) : state_(state), out_(standard_output) {}

  // Standard output is redirected: the program's lines come here and not to the display.
  bool taking_output() const { return taking_output_; }
  void take_output(bool on) { taking_output_ = on; }

  // Bytes as they stand, counted in the column.
  void write(TextView bytes) {
    column_ += static_cast<int>(bytes.size());
    out_.put(bytes);
  }
  void line_end() {
    column_ = 1;
    out_.put(line_end_bytes);
  }
  // The rest of the line begun and its end.
  void end_line_with(TextView rest) {
    column_ = 1;
    out_.put(rest, line_end_bytes);
  }
  // The column is 1 after it, which it is already unless a line has been begun.
  void print_line(TextView text) {
    if (column_ > 1) end_line_begun_for(text);
    out_.put(text, line_end_bytes);
  }
  // 1 + the characters written since the last line end.
  int column() const { return column_; }

 private:
  static constexpr TextView line_end_bytes = "\r\n";

  // A text that does not fit into what is left of a line already begun starts a new one;
  // the text then ends the line.
  void end_line_begun_for(TextView text);

  const ScreenState& state_;  // W, the display's width, fits a redirected stream too
  OutputChannel& out_;
  bool taking_output_ = false;
  int column_ = 1;
};

}  // namespace zobrilla
