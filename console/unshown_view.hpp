#pragma once
#include <cstddef>
#include <optional>

#include "console/keys_read_ahead.hpp"
#include "console/line_view.hpp"
#include "console/screen_output.hpp"
#include "console/text.hpp"

namespace zobrilla {

// A whole line at the start of the keys read ahead, as the editor would take it key by key:
// line feeds that do nothing on an empty line, then characters that stand for their own
// codes, at most 255 of them, which go in group after group at the end without a bell, and
// the carriage return.
struct WholeLine {
  std::size_t keys = 0;  // the line feeds, the characters and the carriage return
  TextView text;
};

// None unless a carriage return ends such a line within the bytes.
std::optional<WholeLine> whole_line_at_start(TextView bytes);

// The line where the display shows nothing (both standard streams redirected): the keys
// edit the line as ever, but only the bell and the finished answer can be seen, so neither
// the cursor nor the text's place on the display is kept.
class UnshownView final : public LineView {
 public:
  // `read_ahead`: none where the keys come one by one.
  UnshownView(ScreenOutput& screen, KeysReadAhead* read_ahead) : screen_(screen), read_ahead_(read_ahead) {}

  std::optional<TextView> take_whole_line() override;
  void redraw(std::size_t) override {}
  void show_cursor() override {}
  void switch_key_line() override { screen_.set_key_line(!screen_.state().key_line_on); }
  void finish() override {}

 private:
  ScreenOutput& screen_;
  KeysReadAhead* read_ahead_;
};

}  // namespace zobrilla
