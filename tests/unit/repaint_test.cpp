// The whole display written again against a terminal of unknown content.
#include "console/recording_display.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_display.hpp"
#include "support/fake_streams.hpp"
#include "platform/vt_display.hpp"

namespace zobrilla {
namespace {

using testing::ByteBufferSink;
using testing::FakeDisplay;

// The cursor of the session below: after "? go", shown in the insert shape.
constexpr ScreenState session_cursor{.width = 20, .height = 5, .cursor_line = 4, .cursor_column = 5,
                                     .cursor_shown = true, .cursor_shape = CursorShape::lower_half_block};

// A screen of a session on 20 x 5: lines of text with gaps, a line that scrolled, the
// function keys on the bottom line and the cursor shown in the insert shape.
void show_a_session(Display& display) {
  display.hide_cursor();
  display.blank_all();
  display.put_characters(4, 1, "scrolled away");
  display.scroll_text_area_up();
  display.put_characters(1, 1, "ab");
  display.put_characters(1, 6, "cd");
  display.put_characters(1, 14, "ef");
  display.put_characters(3, 20, "x");
  display.put_characters(4, 1, "? go");
  display.put_characters(5, 1, "1");
  display.put_characters(5, 9, "2");
  display.place_cursor(4, 5);
  display.show_cursor(CursorShape::lower_half_block);
}

// A terminal whose content is lost: junk everywhere, the cursor elsewhere and hidden.
FakeDisplay display_with_junk(DisplaySize size) {
  FakeDisplay junk(size);
  for (int line = 1; line <= size.height; ++line) junk.put_characters(line, 1, std::string(static_cast<std::size_t>(size.width), '#'));
  junk.place_cursor(size.height, size.width);
  junk.hide_cursor();
  return junk;
}

TEST(Repaint, ShowsWhatWasShownWhateverTheTerminalHeld) {
  const DisplaySize size{20, 5};
  FakeDisplay original(size);
  show_a_session(original);

  FakeDisplay repainted = display_with_junk(size);
  RecordingDisplay recording(repainted, size, session_cursor);
  show_a_session(recording);
  recording.repaint();
  for (int line = 1; line <= size.height; ++line) EXPECT_EQ(repainted.raw_line(line), original.raw_line(line)) << line;
  EXPECT_EQ(repainted.cursor_line, 4);
  EXPECT_EQ(repainted.cursor_column, 5);
  EXPECT_TRUE(repainted.cursor_visible);
  EXPECT_EQ(repainted.cursor_shape, CursorShape::lower_half_block);
}

TEST(Repaint, LeavesAHiddenCursorHidden) {
  const DisplaySize size{20, 5};
  FakeDisplay repainted = display_with_junk(size);
  const ScreenState cursor{.width = 20, .height = 5, .cursor_line = 2, .cursor_column = 7, .cursor_shown = false};
  RecordingDisplay recording(repainted, size, cursor);
  recording.put_characters(2, 3, "text");
  repainted.show_cursor(CursorShape::underline);
  recording.repaint();
  EXPECT_EQ(repainted.lines(), (std::vector<std::string>{"", "  text"}));
  EXPECT_FALSE(repainted.cursor_visible);
}

// On a terminal: one blank of the whole display, then only the cells that are not blank,
// short gaps written as blanks, longer ones moved over, the cursor last.
TEST(Repaint, WritesOnlyTheRunsOfCellsThatAreNotBlank) {
  const DisplaySize size{20, 5};
  ByteBufferSink sink;
  OutputChannel channel{sink};
  VtDisplay terminal(channel, size);
  RecordingDisplay session(terminal, size, session_cursor);
  show_a_session(session);
  channel.flush();
  const std::size_t before = sink.bytes().size();
  session.repaint();
  channel.flush();
  EXPECT_EQ(sink.bytes().substr(before),
            "\x1b[1;4r\x1b[0;37;40m"  // the display's own set-up at its first use
            "\x1b[?25l\x1b[2J"
            "\x1b[Hab   cd\x1b[6Cef"
            "\r\n\r\nscrolled away\x1b[6Cx"  // two line ends, as cheap as an address
            "? go"  // the terminal's wrap takes it to the next line
            "\x1b[5H1\x1b[7C2"
            "\x1b[4;5H\x1b[2 q\x1b[?25h");
}

}  // namespace
}  // namespace zobrilla
