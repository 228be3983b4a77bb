// The console's key events read as a terminal's bytes, press by press, and the keys the
// keyboard makes of them.
#include "platform/windows/console_keys.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "console/terminal_keyboard.hpp"
#include "support/fake_streams.hpp"
#include "support/key_printing.hpp"
#include "support/no_failures.hpp"

namespace zobrilla {
namespace {

using std::chrono::milliseconds;

// Zeroing the record first leaves the fields not set here, such as the scan code, at 0. `state`
// holds the modifier bits, and `repeats` the count by which one event stands for several presses
// of a held key.
INPUT_RECORD key_event(bool down, WORD virtual_key, wchar_t character, DWORD state = 0, WORD repeats = 1) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = repeats;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = state;
  return record;
}

INPUT_RECORD down(WORD virtual_key, wchar_t character = 0, DWORD state = 0) {
  return key_event(true, virtual_key, character, state);
}
INPUT_RECORD up(WORD virtual_key, wchar_t character = 0) { return key_event(false, virtual_key, character); }
INPUT_RECORD resize() {
  INPUT_RECORD record{};
  record.EventType = WINDOW_BUFFER_SIZE_EVENT;
  record.Event.WindowBufferSizeEvent.dwSize = {60, 20};
  return record;
}
INPUT_RECORD focus() {
  INPUT_RECORD record{};
  record.EventType = FOCUS_EVENT;
  return record;
}

// The events a test gives, all waiting from the start.  A wait with none left fails, as a
// console that cannot be read does.
class ListedEvents final : public ConsoleInput {
 public:
  explicit ListedEvents(std::deque<INPUT_RECORD> events) : events_(std::move(events)) {}
  // Hands over one event per call, in the order listed, and leaves `record` untouched when none is
  // left.
  Take take(INPUT_RECORD& record) override {
    if (events_.empty()) return Take::none;
    record = events_.front();
    events_.pop_front();
    return Take::event;
  }
  // Returns at once instead of blocking, so a read that runs out of events comes back as "<fault>"
  // and does not hang the test.
  bool wait(HANDLE) override { return false; }
  void discard() override { events_.clear(); }
  std::size_t left() const { return events_.size(); }

 private:
  std::deque<INPUT_RECORD> events_;
};

// The console's keys over a list of events; the watch writes to a console screen that is not
// there, so a resize is noted at 80 x 25.
struct Console {
  explicit Console(std::deque<INPUT_RECORD> events) : events(std::move(events)) {}
  ListedEvents events;
  ConsoleWatch watch{INVALID_HANDLE_VALUE};
  // Members are built in the order declared, so `events` and `watch` have to stand above `keys`,
  // which is built from them. The `events` named here is the member, not the constructor's
  // parameter, which has been moved from by then.
  ConsoleKeySource keys{events, watch, nullptr};

  // One read with room for `room` bytes; its bytes, or what it came back as.
  std::string read(std::size_t room = 64) {
    // The string is made `room` bytes long so that the read can fill it in place; the data case
    // then cuts it to the count delivered.
    std::string into(room, '\0');
    const ReadOutcome outcome = keys.read(std::span(reinterpret_cast<unsigned char*>(into.data()), room));
    switch (outcome.kind) {
      case ReadOutcome::Kind::data: return into.substr(0, outcome.count);
      case ReadOutcome::Kind::end: return "<end>";
      case ReadOutcome::Kind::fault: return "<fault>";
      case ReadOutcome::Kind::interrupted: return "<interrupted>";
    }
    return "";
  }
};

TEST(ConsoleKeys, CharactersTypedAheadComeInOneRead) {
  Console console({down('G', L'g'), up('G', L'g'), down('O', L'o'), up('O', L'o'), down(VK_RETURN, L'\r')});
  EXPECT_EQ(console.read(), "go\r");
}

// Esc, [ and D typed one by one are the same bytes as the Left key, so only the end of a read
// tells them apart. The first read therefore stops behind Left although b is waiting, and the
// second stops behind the lone Esc.
TEST(ConsoleKeys, AReadEndsAfterAPressThatBeginsWithEsc) {
  Console console({down('A', L'a'), down(VK_LEFT), down('B', L'b'), down(VK_ESCAPE), down('[', L'['), down('D', L'D')});
  EXPECT_EQ(console.read(), "a\x1b[D");
  EXPECT_EQ(console.read(), "b\x1b");
  EXPECT_FALSE(console.keys.readable_within(milliseconds{50})) << "a wait for the rest of a press is over at once";
  EXPECT_EQ(console.read(), "[D");
}

// F5 is five bytes, ESC [ 1 5 ~. Room for two splits it, and the other three count as readable
// within a wait because they belong to the press already begun. They also end their read, so x
// comes in a third.
TEST(ConsoleKeys, APressCutShortByTheRoomGoesOnInTheNextRead) {
  Console console({down(VK_F5), down('X', L'x')});
  EXPECT_EQ(console.read(2), "\x1b[");
  EXPECT_TRUE(console.keys.readable_within(milliseconds{50}));
  EXPECT_EQ(console.read(), "15~");
  EXPECT_EQ(console.read(), "x");
}

// Ctrl+F12 takes seven bytes and only two are free behind the a, so none of it is delivered yet. A
// press is split only when it stands first in the read, as F5 does in the test above. With a wait
// of 50 ms the question is whether the current press goes on; with 0 it is whether anything can be
// read.
TEST(ConsoleKeys, APressThatDoesNotFitBehindOthersWaitsWhole) {
  Console console({down('A', L'a'), down(VK_F12, 0, LEFT_CTRL_PRESSED)});
  EXPECT_EQ(console.read(3), "a");
  EXPECT_FALSE(console.keys.readable_within(milliseconds{50})) << "the press waiting is a press of its own";
  EXPECT_TRUE(console.keys.readable_within(milliseconds{0}));
  EXPECT_EQ(console.read(), "\x1b[24;5~");
}

// Each repeat of Left is a press beginning with Esc, so the first one ends the read and the second
// has to be kept for the next.
TEST(ConsoleKeys, AKeyHeldDownIsPressedAsOftenAsItRepeated) {
  Console console({key_event(true, 'X', L'x', 0, 3), key_event(true, VK_LEFT, 0, 0, 2)});
  EXPECT_EQ(console.read(), "xxx\x1b[D");
  EXPECT_EQ(console.read(), "\x1b[D");
}

// The focus event is passed over without ending the read; the resize behind it does end it. Taking
// the change clears it, so `changed()` is false afterwards, and the a behind the resize is still
// there to read.
TEST(ConsoleKeys, AResizeEndsTheWaitAndIsNoted) {
  Console console({focus(), resize(), down('A', L'a')});
  EXPECT_EQ(console.read(), "<interrupted>");
  EXPECT_TRUE(console.watch.changed());
  const DisplayChange change = console.watch.take();
  EXPECT_TRUE(change.resized);
  EXPECT_FALSE(change.lost);
  EXPECT_FALSE(console.watch.changed());
  EXPECT_EQ(console.read(), "a");
}

// Bytes already gathered win over the interruption: the read returns a as data, and the resize
// shows only in the watch. It still ends the read, or a and b would have come together.
TEST(ConsoleKeys, AResizeBehindKeysLeavesThemToTheRead) {
  Console console({down('A', L'a'), resize(), down('B', L'b')});
  EXPECT_EQ(console.read(), "a");
  EXPECT_TRUE(console.watch.changed());
  EXPECT_EQ(console.read(), "b");
}

// A look has to take events off the list to judge them, so the release, the Shift and the focus
// change are gone afterwards even though the answer is no.
TEST(ConsoleKeys, ALookForKeysPassesOverEventsThatSendNothing) {
  Console console({up('A', L'a'), down(VK_SHIFT, 0, SHIFT_PRESSED), focus()});
  EXPECT_FALSE(console.keys.readable_within(milliseconds{0}));
  EXPECT_EQ(console.events.left(), 0u);
}

// The look has already taken b from the events, so the source must keep it and put it ahead of c.
TEST(ConsoleKeys, AKeyFoundByALookIsReadNext) {
  Console console({up('A', L'a'), down('B', L'b'), down('C', L'c')});
  EXPECT_TRUE(console.keys.readable_within(milliseconds{0}));
  EXPECT_EQ(console.read(), "bc");
}

// Two places have to be emptied: the rest of F5, 15~, held by the key source, and the a still
// among the events.
TEST(ConsoleKeys, KeysTypedAheadAreDiscarded) {
  Console console({down(VK_F5), down('A', L'a')});
  EXPECT_EQ(console.read(2), "\x1b[");
  console.keys.discard_typed_ahead();
  EXPECT_FALSE(console.keys.readable_within(milliseconds{0}));
  EXPECT_EQ(console.read(), "<fault>") << "nothing is left to read";
}

// The keys of the line editor as the keyboard takes them from the console's events.
TEST(ConsoleKeys, EscAndALetterTypedQuicklyStayTwoKeysAndAltWithALetterIsOne) {
  // Esc followed by a, and Alt+a, are both the bytes 1b 61. The first pair comes in two reads and
  // the second in one, which is how the keyboard gets two keys from the one and a single key from
  // the other.
  Console console({down(VK_ESCAPE), down('A', L'a'), down('A', L'a', LEFT_ALT_PRESSED), down(VK_LEFT, 0, LEFT_CTRL_PRESSED),
                   down('C', 3, LEFT_CTRL_PRESSED)});
  testing::NoFailures failures;
  testing::FixedClock clock;
  TerminalKeyboard keyboard(console.keys, clock, failures);
  EXPECT_EQ(keyboard.next_key(), Key{KeyAction::erase_line});
  EXPECT_EQ(keyboard.next_key(), character_key('a'));
  EXPECT_EQ(keyboard.next_key(), Key{KeyAction::ring_bell});  // Alt+a means nothing but the bell
  EXPECT_EQ(keyboard.next_key(), Key{KeyAction::word_left});
  EXPECT_EQ(keyboard.next_key(), Key{KeyAction::break_run});
}

}  // namespace
}  // namespace zobrilla
