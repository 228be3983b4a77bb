// Counts the bytes the display writes to a terminal for each operation of the screen
// output, the way a slow link would carry them: a text that fits should cost the text and a
// few bytes of line end, a clear a handful, and no colour or cursor sequence should be sent
// where the terminal already has it.
#include <cstdio>
#include <functional>
#include <string>

#include "console/recording_display.hpp"
#include "console/screen_output.hpp"
#include "platform/vt_display.hpp"
#include "tests/support/fake_streams.hpp"

namespace zobrilla {
namespace {

// The screen output on a terminal of the given size, every byte kept, the display kept in
// its model as the program keeps it.
struct Bench {
  Bench(DisplaySize size, bool line_feed_returns)
      : state{.width = size.width, .height = size.height}, display(channel, size, line_feed_returns), recording(display, size, state) {}

  // The bytes one piece of work writes.
  std::string bytes_of(const std::function<void()>& work) {
    screen.flush();
    const std::size_t before = sink.bytes().size();
    work();
    screen.flush();
    return sink.bytes().substr(before);
  }

  ScreenState state;
  testing::ByteBufferSink sink;
  OutputChannel channel{sink};
  VtDisplay display;
  RecordingDisplay recording;
  ScreenOutput screen{state, recording, channel};
};

// SGR sequences: CSI, parameters, m.
std::size_t colour_sequences(const std::string& bytes) {
  std::size_t count = 0;
  for (auto at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    const auto end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && bytes[end] == 'm') ++count;
  }
  return count;
}

std::size_t occurrences(const std::string& haystack, std::string_view needle) {
  std::size_t count = 0;
  for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
  return count;
}

void row(const char* operation, std::size_t text, const std::string& bytes) {
  std::printf("%-52s %6zu %6zu %6zu\n", operation, bytes.size(), text, bytes.size() - text);
}

// One turn of the dialogue as the screen sees it: the clear, the heading, three traits, the
// closing lines, the prompt with the echo of a typed answer and its line end, the banner.
void turn(ScreenOutput& screen) {
  screen.clear_screen();
  for (TextView line : {"Your traits are:", "", "depressed", "artsy", "enthusiastic", "",
                        "I hope you liked the program!", "Type `restart' to restart, `exit' to exit."}) {
    screen.print_line(line);
  }
  screen.write("? ");
  screen.text_area().show_cursor(CursorShape::underline);
  for (const char key : std::string_view("restart")) screen.text_area().write(TextView(&key, 1));
  screen.text_area().hide_cursor();
  screen.line_end();
  screen.print_line("Welcome to the Zobrilla.");
  screen.print_line("");
  screen.print_line("Type `go' to begin the generator.");
}

void table(bool line_feed_returns) {
  std::printf("\n80 x 25, %s\n", line_feed_returns ? "terminal adds CR to LF (onlcr, the usual)" : "terminal without onlcr");
  std::printf("%-52s %6s %6s %6s\n", "operation", "bytes", "text", "extra");
  Bench b({80, 25}, line_feed_returns);
  auto& s = b.screen;
  const std::string prompt = "Type `go' to begin the generator.";
  row("first clear_screen (sets up region, colours, cursor)", 0, b.bytes_of([&] { s.clear_screen(); }));
  row("print_line, 33 characters at line 1", prompt.size(), b.bytes_of([&] { s.print_line(prompt); }));
  row("print_line, 33 characters on the next line", prompt.size(), b.bytes_of([&] { s.print_line(prompt); }));
  row("print_line, empty text", 0, b.bytes_of([&] { s.print_line(""); }));
  row("print_line after an empty line", prompt.size(), b.bytes_of([&] { s.print_line(prompt); }));
  row("clear_screen", 0, b.bytes_of([&] { s.clear_screen(); }));
  for (int line = 1; line < 24; ++line) s.print_line("x");
  row("print_line on the last text line (scrolls)", prompt.size(), b.bytes_of([&] { s.print_line(prompt); }));
  row("print_line, scrolling again", prompt.size(), b.bytes_of([&] { s.print_line(prompt); }));
  row("prompt \"? \" and the echo of 4 keys, one by one", 6, b.bytes_of([&] {
        s.write("? ");
        for (const char key : std::string_view("exit")) s.text_area().write(TextView(&key, 1));
      }));
  row("show_cursor (first time: shape and visibility)", 0,
      b.bytes_of([&] { s.text_area().show_cursor(CursorShape::underline); }));
  row("hide_cursor, then show_cursor again", 0, b.bytes_of([&] {
        s.text_area().hide_cursor();
        s.text_area().show_cursor(CursorShape::underline);
      }));
  row("set_key_line(true) while the cursor is shown", 0, b.bytes_of([&] { s.set_key_line(true); }));
  row("clear_screen with the key line on", 0, b.bytes_of([&] { s.clear_screen(); }));
  row("set_key_line(false)", 0, b.bytes_of([&] { s.set_key_line(false); }));
  const std::size_t turn_text = 16 + 9 + 5 + 12 + 29 + 42 + 2 + 7 + 24 + 33;
  row("one turn of the dialogue", turn_text, b.bytes_of([&] { turn(s); }));
  const std::string turns = b.bytes_of([&] {
    for (int i = 0; i < 1000; ++i) turn(s);
  });
  row("1000 more turns", 1000 * turn_text, turns);
  std::printf("  colour sequences in them: %zu; cursor hidden %zu, shown %zu times (at most once per wait)\n",
              colour_sequences(turns), occurrences(turns, "\x1b[?25l"), occurrences(turns, "\x1b[?25h"));
  row("give_back at the end", 0, b.bytes_of([&] { s.text_area().give_back(); }));

  // After a resize or a stop the whole screen is written again from the model, from scratch.
  Bench full({80, 25}, line_feed_returns);
  full.screen.clear_screen();
  full.screen.set_key_line(true);
  const std::string full_line(80, 'x');
  for (int line = 1; line < 24; ++line) full.screen.print_line(full_line);
  full.screen.write(full_line);
  row("repaint of a full 80 x 25 screen, function keys on", 24 * full_line.size() + 11,
      full.bytes_of([&] { full.recording.repaint(); }));
  // A stop and a continue: what the signal handlers write around it, and the repaint.
  const std::string hand_over(full.display.hand_over().given_back());
  row("stop and continue of it (hand-over and repaint)", 24 * full_line.size() + 11,
      hand_over + full.bytes_of([&] { full.recording.repaint(); }));

  Bench wrapping({80, 25}, line_feed_returns);
  wrapping.screen.clear_screen();
  row("print_line, 80 characters, then 1 on the next line", 81, wrapping.bytes_of([&] {
        wrapping.screen.print_line(full_line);
        wrapping.screen.print_line("x");
      }));

  Bench narrow({40, 25}, line_feed_returns);
  narrow.screen.clear_screen();
  const std::string restart = "Type `restart' to restart, `exit' to exit.";
  row("40 columns: print_line, 42 characters (wraps)", restart.size(),
      narrow.bytes_of([&] { narrow.screen.print_line(restart); }));
}

}  // namespace
}  // namespace zobrilla

int main() {
  std::printf("Bytes written to the terminal per operation (text: the characters shown; extra: control\n"
              "sequences and line ends).\n");
  zobrilla::table(true);
  zobrilla::table(false);
  return 0;
}
