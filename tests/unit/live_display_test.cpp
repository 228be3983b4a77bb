// The console on a terminal that changes under it: resized, or stopped and continued with
// the shell writing over the screen meanwhile.  The terminal is an in-memory display that
// forgets everything it showed when it is set up afresh (every cell then shows a mark), so
// that a cell the repaint leaves out shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "console/recording_display.hpp"
#include "console/service_stack.hpp"
#include "console/start_end.hpp"
#include "console/start_services.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "platform/vt_display.hpp"
#include "support/fake_platform.hpp"
#include "support/fake_streams.hpp"
#include "support/pausing_clock.hpp"
#include "support/timed_input.hpp"

namespace zobrilla {
namespace {

using testing::ByteBufferSink;
using testing::FakeDisplay;
using testing::FakeDisplayWatch;

// What a person sees when the editor reads the next keys.
struct Sight {
  std::vector<std::string> lines;
  int cursor_line = 0;
  int cursor_column = 0;
  bool cursor_visible = false;
  CursorShape cursor_shape = CursorShape::underline;
  int repaints = 0;
};

// What standard input gives, in order: typed bytes, and changes of the display's terminal,
// each of which interrupts the wait for input as its signal does.  A change that is pending
// interrupts the wait before it begins.
class TerminalEvents {
 public:
  struct Resize {
    DisplaySize size;
  };
  struct Continue {};
  // Bytes, and a resize that comes just after the wait for them has ended: it interrupts
  // nothing, and is there to be followed before the next write.
  struct BytesThenResize {
    std::string bytes;
    DisplaySize size;
  };
  using Event = std::variant<std::string, Resize, Continue, BytesThenResize>;

  TerminalEvents(FakeDisplayWatch& watch, const FakeDisplay& display) : watch_(watch) {
    input.signal_pending = [&watch] { return watch.changed(); };
    input.at_each_read = [this, &display] {
      sights.push_back({display.lines(), display.cursor_line, display.cursor_column, display.cursor_visible,
                        display.cursor_shape, display.start_afresh_count});
    };
  }
  TerminalEvents(const TerminalEvents&) = delete;
  TerminalEvents& operator=(const TerminalEvents&) = delete;

  TerminalEvents& then(Event event) {
    input.then(std::visit([this](auto& each) { return step_of(std::move(each)); }, event));
    return *this;
  }

  testing::TimedInput input;
  // One for every read of typed bytes.
  std::vector<Sight> sights;

 private:
  using Step = testing::TimedInput::Step;
  Step step_of(std::string bytes) { return {std::move(bytes)}; }
  Step step_of(Resize resize) {
    return {.interrupts = true, .then = [this, resize] { watch_.resize(resize.size); }};
  }
  Step step_of(Continue) {
    return {.interrupts = true, .then = [this] { watch_.continue_after_stop(); }};
  }
  // The resize comes once the wait has ended, so no wait that looks ahead sees the bytes.
  Step step_of(BytesThenResize event) {
    return {std::move(event.bytes), testing::TimedInput::never, false, [this, size = event.size] { watch_.resize(size); }};
  }

  FakeDisplayWatch& watch_;
};

// The console services on a terminal of `size`, its keyboard on standard input unless
// `flags` say that standard input is redirected.
struct LiveConsole {
  explicit LiveConsole(DisplaySize size, ConsoleFlags flags = testing::both_console) : platform("", flags, {}, size) {
    platform.use_input(events.input);
    platform.use_clock(clock);
    EXPECT_EQ(stack.start_up(), ServiceStack::StartUp::ready);
  }

  // The screen, cleared, with "line 1" to "line `count`" written on it.
  void write_lines(int count) {
    stack.screen().clear_screen();
    for (int line = 1; line <= count; ++line) stack.screen().print_line("line " + std::to_string(line));
  }
  // The prompt, then an answer typed and edited as the events say.
  Text answer() {
    stack.screen().write("? ");
    return Text(stack.line_editor().read_line());
  }

  // Every line of the display once the output has gone out, trailing blanks cut; none shows
  // a cell the repaint left out.
  std::vector<std::string> lines() {
    stack.screen().flush();
    for (int line = 1; line <= state().height; ++line) {
      EXPECT_EQ(display.raw_line(line).find(FakeDisplay::lost_cell), std::string::npos) << "line " << line;
    }
    return display.lines();
  }
  const ScreenState& state() const { return const_cast<ServiceStack&>(stack).state(); }

  testing::FakePlatform platform;
  FakeDisplay& display = platform.screen;
  TerminalEvents events{platform.watch, display};
  testing::PausingClock clock;
  ServiceStack stack{platform};
};

std::vector<std::string> numbered(int first, int last) {
  std::vector<std::string> lines;
  for (int line = first; line <= last; ++line) lines.push_back("line " + std::to_string(line));
  return lines;
}

std::vector<std::string> joined(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// At the next write after a resize: the new size, the cursor's line and those above it in
// view, the function-key line laid out for the new width, one repaint.  A clear after it
// uses the new size.
TEST(LiveDisplay, AResizeIsFollowedAtTheNextWrite) {
  const std::vector<std::string> key_numbers_30 = {"1       2       3"};
  const std::string key_numbers_60 = "1       2       3       4       5       6       7";
  const struct {
    const char* name;
    DisplaySize size;
    bool key_line;
    std::vector<std::string> lines;
  } cases[] = {
      {"smaller", {30, 6}, false, joined(numbered(12, 14), {"after"})},
      {"smaller, function keys on", {30, 6}, true, joined(numbered(12, 14), {"after", "", key_numbers_30[0]})},
      {"larger", {60, 20}, false, joined(numbered(5, 14), {"after"})},
      {"larger, function keys on", {60, 20}, true,
       joined(joined(numbered(5, 14), {"after"}), joined(std::vector<std::string>(8), {key_numbers_60}))},
  };
  for (const auto& c : cases) {
    LiveConsole console({40, 12});
    console.write_lines(14);  // the cursor on the text area's last line, 11
    if (c.key_line) console.stack.screen().set_key_line(true);
    console.platform.watch.resize(c.size);
    console.stack.screen().print_line("after");
    EXPECT_EQ(console.lines(), c.lines) << c.name;
    EXPECT_EQ(console.state().width, c.size.width) << c.name;
    EXPECT_EQ(console.state().height, c.size.height) << c.name;
    EXPECT_EQ(console.display.start_afresh_count, 1) << c.name;
    console.stack.screen().clear_screen();
    console.stack.screen().print_line("cleared");
    EXPECT_EQ(console.lines(), c.key_line ? joined({"cleared"}, joined(std::vector<std::string>(static_cast<std::size_t>(c.size.height - 2)), {c.lines.back()}))
                                          : std::vector<std::string>{"cleared"})
        << c.name;
  }
}

// A change that came while no wait was there to notice it is followed before anything more
// is written to the display, by every way of writing there: the line editor's echo of keys
// from the keyboard's terminal or from a pipe among them.
TEST(LiveDisplay, APendingChangeIsFollowedBeforeAnyWriteOfTheDisplay) {
  constexpr DisplaySize smaller{30, 6};
  const auto answer_hi = [](LiveConsole& console) {
    console.events.then(TerminalEvents::BytesThenResize{"hi\r", smaller});
    EXPECT_EQ(console.answer(), "hi");
  };
  const auto with_lines = [](std::vector<std::string> more) { return joined(numbered(1, 3), more); };
  const struct {
    const char* name;
    ConsoleFlags flags;
    bool resized_before;  // else the resize comes with the answer's bytes
    std::function<void(LiveConsole&)> write;
    std::vector<std::string> lines;
  } cases[] = {
      {"print_line", testing::both_console, true, [](LiveConsole& c) { c.stack.screen().print_line("after"); },
       with_lines({"after"})},
      {"write", testing::both_console, true, [](LiveConsole& c) { c.stack.screen().write("after"); },
       with_lines({"after"})},
      {"line end", testing::both_console, true, [](LiveConsole& c) { c.stack.screen().line_end(); }, numbered(1, 3)},
      {"clear", testing::both_console, true, [](LiveConsole& c) { c.stack.screen().clear_screen(); }, {}},
      {"function-key line", testing::both_console, true, [](LiveConsole& c) { c.stack.screen().set_key_line(true); },
       with_lines({"", "", "1       2       3"})},
      {"echo of typed keys", testing::both_console, false, answer_hi, with_lines({"? hi"})},
      {"echo of a line from a pipe", testing::input_redirected_only, false, answer_hi, with_lines({"? hi"})},
  };
  for (const auto& c : cases) {
    LiveConsole console({40, 12}, c.flags);
    console.write_lines(3);
    if (c.resized_before) console.platform.watch.resize(smaller);
    c.write(console);
    const std::vector<std::string> lines = console.lines();  // once the output has gone out
    EXPECT_EQ(console.display.start_afresh_count, 1) << c.name;
    EXPECT_EQ(console.state().width, smaller.width) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

// The last write of a run can come before a change: the end of the run follows it before
// it gives the terminal back.
TEST(LiveDisplay, TheEndOfTheRunFollowsAChangeThatCameAfterTheLastWrite) {
  testing::FakePlatform platform("", testing::both_console, {}, {40, 12});
  start_services(platform, [&platform](ConsoleServices& services) {
    services.clear_screen(CallingPoint{1, 1});
    services.print_line("last", CallingPoint{1, 2});
    platform.watch.resize({30, 6});
  });
  EXPECT_EQ(platform.screen.start_afresh_count, 1);
  EXPECT_EQ(platform.screen.lines(), std::vector<std::string>{"last"});
  EXPECT_TRUE(platform.screen.given_back);
}

// A wait for a line from a pipe follows a change of the display as the wait for the
// keyboard's terminal does: what the display shows while the program waits is true.
TEST(LiveDisplay, AWaitForAPipeFollowsAChangeOfTheDisplayAsTheKeyboardsWaitDoes) {
  for (const ConsoleFlags flags : {testing::both_console, testing::input_redirected_only}) {
    LiveConsole console({40, 12}, flags);
    console.write_lines(3);
    console.events.then(TerminalEvents::Resize{{30, 6}}).then("hi\r");
    EXPECT_EQ(console.answer(), "hi");
    ASSERT_EQ(console.events.sights.size(), 1U);
    const Sight& in_the_wait = console.events.sights[0];
    EXPECT_EQ(in_the_wait.repaints, 1) << flags.input_is_console;
    EXPECT_EQ(in_the_wait.lines, joined(numbered(1, 3), {"?"})) << flags.input_is_console;
    EXPECT_EQ(in_the_wait.cursor_line, 4);
    EXPECT_EQ(in_the_wait.cursor_column, 3);
    EXPECT_EQ(console.lines(), joined(numbered(1, 3), {"? hi"}));
  }
}

// Stopped and continued, the shell's prompt all over the screen meanwhile: the screen shows
// again what it showed, with the cursor where and as it was.
TEST(LiveDisplay, AContinueInTheWaitForAKeyPaintsTheScreenAgain) {
  LiveConsole console({40, 12});
  console.write_lines(3);
  console.events.then("\x1b[2~ab").then(TerminalEvents::Continue{}).then("c\r");
  EXPECT_EQ(console.answer(), "abc");
  ASSERT_EQ(console.events.sights.size(), 2U);
  const Sight& after_continue = console.events.sights[1];
  EXPECT_EQ(after_continue.lines, (std::vector<std::string>{"line 1", "line 2", "line 3", "? ab"}));
  EXPECT_EQ(after_continue.cursor_line, 4);
  EXPECT_EQ(after_continue.cursor_column, 5);
  EXPECT_TRUE(after_continue.cursor_visible);
  EXPECT_EQ(after_continue.cursor_shape, CursorShape::lower_half_block);
  EXPECT_EQ(console.display.start_afresh_count, 1);
  EXPECT_TRUE(console.clock.pauses.empty()) << "a continue does not wait for more";
  EXPECT_EQ(console.lines(), (std::vector<std::string>{"line 1", "line 2", "line 3", "? abc"}));
}

// Resizes one after another while the editor waits settle into one repaint at the last
// size; a storm that does not end is followed all the same.
TEST(LiveDisplay, AStormOfResizesCostsOneRepaint) {
  const int endless = 1000;
  const int settling = DisplayFollower::longest_settling_steps;
  const auto settling_pauses = static_cast<std::size_t>(settling);
  const struct {
    int more_resizes;
    std::size_t pauses;
  } cases[] = {{0, 1}, {5, 6}, {endless, settling_pauses}};
  for (const auto& c : cases) {
    LiveConsole console({40, 12});
    console.write_lines(3);
    console.events.then(TerminalEvents::Resize{{50, 14}}).then("go\r");
    DisplaySize last{50, 14};
    for (int resize = 1; resize <= c.more_resizes; ++resize) {
      const DisplaySize size{20 + resize % 40, 5 + resize % 7};
      if (resize <= settling) last = size;
      console.clock.during_pauses.push_back([&console, size] { console.platform.watch.resize(size); });
    }
    EXPECT_EQ(console.answer(), "go");
    EXPECT_EQ(console.display.start_afresh_count, 1) << c.more_resizes << " more resizes";
    EXPECT_EQ(console.clock.pauses.size(), c.pauses) << c.more_resizes << " more resizes";
    EXPECT_EQ(console.state().width, last.width);
    EXPECT_EQ(console.state().height, last.height);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"line 1", "line 2", "line 3", "? go"}));
  }
}

// The answer being edited stands under the new width from where it began, with the cursor
// at the same place in the text, and editing goes on from there.
TEST(LiveDisplay, AnAnswerIsLaidOutAgainUnderTheNewWidth) {
  const std::string a30(30, 'a');
  const std::string b30(30, 'b');
  LiveConsole console({40, 12});
  console.write_lines(1);
  console.events.then(a30 + b30)
      .then("\x1b[H\x1b[C\x1b[C\x1b[C\x1b[C\x1b[C")  // Home, five Right arrows
      .then(TerminalEvents::Resize{{20, 12}})
      .then("X")
      .then(TerminalEvents::Resize{{40, 12}})
      .then("\r");
  EXPECT_EQ(console.answer(), "aaaaaX" + a30.substr(6) + b30);
  ASSERT_EQ(console.events.sights.size(), 4U);
  const Sight& narrow = console.events.sights[2];
  EXPECT_EQ(narrow.lines, (std::vector<std::string>{"line 1", "? " + a30.substr(0, 18), a30.substr(18) + b30.substr(0, 8),
                                                    b30.substr(0, 20), "bb"}));
  EXPECT_EQ(narrow.cursor_line, 2);
  EXPECT_EQ(narrow.cursor_column, 8);
  const Sight& wide_again = console.events.sights[3];
  EXPECT_EQ(wide_again.lines, (std::vector<std::string>{"line 1", "? aaaaaX" + a30.substr(6) + b30.substr(0, 8),
                                                        b30.substr(8)}));
  EXPECT_EQ(wide_again.cursor_line, 2);
  EXPECT_EQ(wide_again.cursor_column, 9);
}

// An answer whose start went over the top of a small text area begins on the first line
// again when the text area grows, and the lines it no longer needs are blank.
TEST(LiveDisplay, AnAnswerThatLostItsStartShowsWholeOnALargerDisplay) {
  const std::string text(100, 'x');
  LiveConsole console({20, 5});
  console.stack.screen().clear_screen();
  console.events.then(text).then(TerminalEvents::Resize{{40, 10}}).then("\r");
  EXPECT_EQ(console.answer(), text);
  ASSERT_EQ(console.events.sights.size(), 2U);
  const Sight& larger = console.events.sights[1];
  EXPECT_EQ(larger.lines, (std::vector<std::string>{"? " + text.substr(0, 38), text.substr(38, 40), text.substr(78)}));
  EXPECT_EQ(larger.cursor_line, 3);
  EXPECT_EQ(larger.cursor_column, 23);
}

// A window made narrower than the prompt and wide again shows the answer where it began,
// after the question mark and its blank.
TEST(LiveDisplay, AnAnswerBeginsAfterThePromptAgainOnceTheWindowIsWideAgain) {
  LiveConsole console({40, 12});
  console.write_lines(1);
  console.events.then("abc")
      .then(TerminalEvents::Resize{{1, 12}})
      .then(TerminalEvents::Resize{{40, 12}})
      .then("\r");
  EXPECT_EQ(console.answer(), "abc");
  ASSERT_EQ(console.events.sights.size(), 2U);
  const Sight& wide_again = console.events.sights[1];
  EXPECT_EQ(wide_again.lines.at(1), "? abc");
  EXPECT_EQ(wide_again.cursor_column, 6);
}

// However narrow or short the window becomes on the way, the answer shows after the prompt
// with the cursor at its place in the text once the window is as wide as before.  An
// answer whose start went over the top of a short window comes back where it stood, with
// the line above it.
TEST(LiveDisplay, AnAnswerKeepsItsPlaceAfterThePromptThroughAnySequenceOfResizes) {
  using Resize = TerminalEvents::Resize;
  const struct {
    const char* name;
    std::vector<DisplaySize> sizes;
    std::string keys;  // after "abcdef"
    int line;          // where the answer shows at the end
    int cursor_column;
  } cases[] = {
      {"one column", {{1, 12}}, "", 2, 9},
      {"one column, cursor moved back", {{1, 12}}, "\x1b[D\x1b[D", 2, 7},
      {"one column, the start over the top", {{1, 5}}, "", 2, 9},
      {"one line of text area", {{2, 2}}, "\x1b[H", 2, 3},
      {"narrower and narrower", {{7, 12}, {3, 12}, {1, 12}}, "", 2, 9},
      {"short, then half wide", {{1, 2}, {3, 3}, {20, 12}}, "\x1b[D", 2, 8},
  };
  for (const auto& c : cases) {
    LiveConsole console({40, 12});
    console.write_lines(1);
    console.events.then("abcdef" + c.keys);
    for (const DisplaySize size : c.sizes) console.events.then(Resize{size});
    console.events.then(Resize{{40, 12}}).then("\r");
    EXPECT_EQ(console.answer(), "abcdef") << c.name;
    const Sight& wide_again = console.events.sights.back();
    ASSERT_GE(wide_again.lines.size(), static_cast<std::size_t>(c.line)) << c.name;
    EXPECT_EQ(wide_again.lines.at(static_cast<std::size_t>(c.line - 1)), "? abcdef") << c.name;
    EXPECT_EQ(wide_again.cursor_line, c.line) << c.name;
    EXPECT_EQ(wide_again.cursor_column, c.cursor_column) << c.name;
  }
}

// A shrink and a grow back give the screen that the larger window showed: the lines that
// went over the top come back, and so do the ends of the lines that were cut, wherever the
// program was when the window changed.
TEST(LiveDisplay, AShrinkAndAGrowBackShowWhatTheLargerWindowShowed) {
  const std::vector<std::string> closing_screen = {
      "Your traits are:", "", "depressed", "artsy", "enthusiastic", "", "I hope you liked the program!",
      "Type `restart' to restart, `exit' to exit."};
  const std::vector<std::string> long_lines = {std::string(80, 'a'), std::string(50, 'b') + " and more"};
  const struct {
    const char* name;
    std::vector<std::string> shown;  // lines written before the prompt
    std::string keys;                // typed at the prompt before the window changes
    std::vector<DisplaySize> sizes;  // on the way back to 80 x 25
  } cases[] = {
      {"at the prompt, after a scroll", numbered(1, 30), "", {{30, 4}}},
      {"in the middle of an answer", numbered(1, 5), "abcdef\x1b[D\x1b[D", {{30, 4}}},
      {"at the closing prompt", closing_screen, "ex", {{30, 4}}},
      {"by a narrower and taller window, then a wider one", closing_screen, "ex", {{30, 4}, {10, 30}, {60, 10}}},
      {"lines as wide as the window", long_lines, "", {{30, 4}, {1, 12}}},
      // Windows so small that the answer, or even the prompt, is cut or wraps to lines of its own.
      {"one column, nine lines", closing_screen, "ab", {{1, 9}}},
      {"one column, ten lines", closing_screen, "ab", {{1, 10}}},
      {"two columns, two lines", closing_screen, "ab", {{2, 2}}},
      {"one column, six lines", closing_screen, "ab", {{1, 6}}},
      {"one column, three lines", closing_screen, "ab", {{1, 3}}},
      {"three columns, two lines", closing_screen, "ab", {{3, 2}}},
      {"one column, two lines, then one column, nine", closing_screen, "ab", {{1, 2}, {1, 9}}},
  };
  for (const auto& c : cases) {
    const auto sight_at_enter = [&c](const std::vector<DisplaySize>& sizes) {
      LiveConsole console({80, 25});
      console.stack.screen().clear_screen();
      for (const std::string& line : c.shown) console.stack.screen().print_line(line);
      console.events.then(c.keys);
      // The last, to the size the run began with, makes the editor show the keys and wait.
      for (const DisplaySize size : sizes) console.events.then(TerminalEvents::Resize{size});
      console.events.then(TerminalEvents::Resize{{80, 25}}).then("\r");
      console.answer();
      return console.events.sights.back();
    };
    const Sight unchanged = sight_at_enter({});
    const Sight grown_back = sight_at_enter(c.sizes);
    EXPECT_EQ(grown_back.lines, unchanged.lines) << c.name;
    EXPECT_EQ(grown_back.cursor_line, unchanged.cursor_line) << c.name;
    EXPECT_EQ(grown_back.cursor_column, unchanged.cursor_column) << c.name;
    EXPECT_TRUE(grown_back.cursor_visible) << c.name;
  }
}

// An answer too long for the smaller window's text area shows there only its lines around
// the cursor; a grow back shows it where it stood, below the lines that stood above it.
TEST(LiveDisplay, AnAnswerTooLongForTheSmallerWindowComesBackWhereItStood) {
  LiveConsole console({80, 25});
  console.write_lines(3);
  console.events.then(std::string(100, 'w') + "\x1b[H")
      .then(TerminalEvents::Resize{{30, 4}})
      .then(TerminalEvents::Resize{{80, 25}})
      .then("\r");
  EXPECT_EQ(console.answer(), std::string(100, 'w'));
  const Sight& grown_back = console.events.sights.back();
  EXPECT_EQ(grown_back.lines, joined(numbered(1, 3), {"? " + std::string(78, 'w'), std::string(22, 'w')}));
  EXPECT_EQ(grown_back.cursor_line, 4);
  EXPECT_EQ(grown_back.cursor_column, 3);
}

// However large a size the terminal claims, the program uses no more than the largest
// display: its screen state, what it keeps of the display and what it writes stay within it.
TEST(LiveDisplay, AClaimedHugeSizeIsUsedAsTheLargestDisplay) {
  const DisplaySize huge{65535, 65535};
  ByteBufferSink sink;
  OutputChannel channel{sink};
  VtDisplay terminal(channel, huge);
  ScreenState state{.width = huge.width, .height = huge.height};
  RecordingDisplay recording(terminal, huge, state);
  ScreenOutput screen(state, recording, channel);
  EXPECT_EQ(state.width, largest_display.width);
  EXPECT_EQ(state.height, largest_display.height);
  EXPECT_EQ(recording.shown().kept_size().width, largest_display.width);
  EXPECT_EQ(recording.shown().kept_size().height, largest_display.height);
  screen.clear_screen();
  screen.set_key_line(true);
  for (int line = 1; line <= 2 * largest_display.height; ++line) screen.print_line(std::string(1200, 'x'));
  screen.flush();
  EXPECT_EQ(sink.bytes().find("\x1b[1;499r"), 0U) << "the text area of the largest display";
  EXPECT_NE(sink.bytes().find("125"), std::string::npos) << "its last function key";
  EXPECT_EQ(sink.bytes().find("\x1b[501"), std::string::npos) << "nothing below its bottom line";
  EXPECT_EQ(sink.bytes().find(";1001H"), std::string::npos) << "nothing right of its last column";
}

}  // namespace
}  // namespace zobrilla
