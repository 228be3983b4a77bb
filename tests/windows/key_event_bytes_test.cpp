// The console's key events turned into a terminal's bytes, and those bytes read back by the
// key decoder as the press the key is.
#include "platform/windows/key_event_bytes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_decoder.hpp"
#include "support/key_printing.hpp"

namespace zobrilla {
namespace {

constexpr DWORD shift = SHIFT_PRESSED;
constexpr DWORD ctrl = LEFT_CTRL_PRESSED;
constexpr DWORD right_ctrl = RIGHT_CTRL_PRESSED;
constexpr DWORD alt = LEFT_ALT_PRESSED;
// Windows reports AltGr as right Alt together with left Ctrl. A character typed with it must not
// be taken for a Ctrl+Alt press, which the rows AltGrAt and CtrlAltA hold apart.
constexpr DWORD alt_gr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;

KEY_EVENT_RECORD key_down(WORD virtual_key, wchar_t character = 0, DWORD state = 0) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = TRUE;
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = virtual_key;
  event.uChar.UnicodeChar = character;
  event.dwControlKeyState = state;
  return event;
}

// Differs from `key_down` only in the flag, so a press and its release can be compared with all
// else equal.
KEY_EVENT_RECORD key_up(WORD virtual_key, wchar_t character = 0, DWORD state = 0) {
  KEY_EVENT_RECORD event = key_down(virtual_key, character, state);
  event.bKeyDown = FALSE;
  return event;
}

// Each call starts with no half of a pair pending, so the events of the table cannot affect one
// another. The tests of surrogate pairs call `key_event_bytes` themselves to keep one state across
// events. The bytes are copied into a string before the temporary result goes.
std::string bytes_of(const KEY_EVENT_RECORD& event) {
  PendingSurrogate surrogate;
  return std::string(key_event_bytes(event, surrogate).view());
}

// `bytes` is a std::string because Ctrl+2 sends a single zero byte, which a C string could not
// hold. `name` becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct KeyRow {
  const char* name;
  KEY_EVENT_RECORD event;
  std::string bytes;
  KeyPress press;
};

// GoogleTest finds this by the namespace of `KeyRow`; without it a failure would print the row as
// raw memory.
void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

std::string row_name(const ::testing::TestParamInfo<KeyRow>& info) { return info.param.name; }

const Modifiers with_shift{Modifiers::shift};
const Modifiers with_alt{Modifiers::alt};
const Modifiers with_ctrl{Modifiers::ctrl};
const Modifiers with_ctrl_shift{Modifiers::ctrl | Modifiers::shift};

// A modified key carries a number that is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl: Ctrl+Left
// has 5, Ctrl+Shift+Left 1 + 4 + 1 = 6, Alt+F12 3. Keys that end in a letter gain a leading 1 to
// hold its place, so ESC [ D becomes ESC [ 1;5 D. F1 to F4 also change their form, from ESC O P to
// ESC [ 1;2 P with Shift.
std::vector<KeyRow> key_rows() {
  // With characters, Shift is already in the character and is not reported, save for Shift+Tab.
  // Ctrl+Alt+A has no character, so its byte comes from the key: 65 - 64 = 1, behind an Esc for
  // Alt. Backspace swaps codes: the console's 8 is sent as 7f, and its 127 with Ctrl as 08. In
  // AltLetter the literal is split because "\x1ba" would be read as one hexadecimal escape.
  return {
      {"Up", key_down(VK_UP), "\x1b[A", named_press(NamedKey::up)},
      {"Down", key_down(VK_DOWN), "\x1b[B", named_press(NamedKey::down)},
      {"Right", key_down(VK_RIGHT), "\x1b[C", named_press(NamedKey::right)},
      {"Left", key_down(VK_LEFT), "\x1b[D", named_press(NamedKey::left)},
      {"CtrlLeft", key_down(VK_LEFT, 0, ctrl), "\x1b[1;5D", named_press(NamedKey::left, with_ctrl)},
      {"RightCtrlRight", key_down(VK_RIGHT, 0, right_ctrl), "\x1b[1;5C", named_press(NamedKey::right, with_ctrl)},
      {"ShiftUp", key_down(VK_UP, 0, shift), "\x1b[1;2A", named_press(NamedKey::up, with_shift)},
      {"CtrlShiftLeft", key_down(VK_LEFT, 0, ctrl | shift), "\x1b[1;6D", named_press(NamedKey::left, with_ctrl_shift)},
      {"Home", key_down(VK_HOME), "\x1b[H", named_press(NamedKey::home)},
      {"End", key_down(VK_END), "\x1b[F", named_press(NamedKey::end)},
      {"CtrlEnd", key_down(VK_END, 0, ctrl), "\x1b[1;5F", named_press(NamedKey::end, with_ctrl)},
      {"KeypadMiddle", key_down(VK_CLEAR), "\x1b[E", named_press(NamedKey::begin)},
      {"Insert", key_down(VK_INSERT), "\x1b[2~", named_press(NamedKey::insert)},
      {"Delete", key_down(VK_DELETE), "\x1b[3~", named_press(NamedKey::del)},
      {"ShiftDelete", key_down(VK_DELETE, 0, shift), "\x1b[3;2~", named_press(NamedKey::del, with_shift)},
      {"PageUp", key_down(VK_PRIOR), "\x1b[5~", named_press(NamedKey::page_up)},
      {"PageDown", key_down(VK_NEXT), "\x1b[6~", named_press(NamedKey::page_down)},
      {"F1", key_down(VK_F1), "\x1bOP", named_press(NamedKey::f1)},
      {"F4", key_down(VK_F4), "\x1bOS", named_press(NamedKey::f4)},
      {"ShiftF1", key_down(VK_F1, 0, shift), "\x1b[1;2P", named_press(NamedKey::f1, with_shift)},
      {"F5", key_down(VK_F5), "\x1b[15~", named_press(NamedKey::f5)},
      {"F6", key_down(VK_F6), "\x1b[17~", named_press(NamedKey::f6)},
      {"F10", key_down(VK_F10), "\x1b[21~", named_press(NamedKey::f10)},
      {"F11", key_down(VK_F11), "\x1b[23~", named_press(NamedKey::f11)},
      {"F12", key_down(VK_F12), "\x1b[24~", named_press(NamedKey::f12)},
      {"AltF12", key_down(VK_F12, 0, alt), "\x1b[24;3~", named_press(NamedKey::f12, with_alt)},
      {"Letter", key_down('A', L'a'), "a", character_press('a')},
      {"CapitalLetter", key_down('A', L'A', shift), "A", character_press('A')},
      {"AltLetter", key_down('A', L'a', alt), "\x1b" "a", character_press('a', with_alt)},
      {"CtrlC", key_down('C', 3, ctrl), "\x03", character_press(3)},
      {"CtrlT", key_down('T', 20, ctrl), "\x14", character_press(20)},
      // Ctrl and Alt with a letter give the console no character: a terminal sends Esc Ctrl+letter.
      {"CtrlAltA", key_down('A', 0, ctrl | alt), "\x1b\x01", character_press(1, with_alt)},
      {"Ctrl2", key_down('2', 0, ctrl), std::string(1, '\0'), character_press(0)},
      {"AltGrAt", key_down('Q', L'@', alt_gr), "@", character_press('@')},
      {"Enter", key_down(VK_RETURN, L'\r'), "\r", character_press('\r')},
      {"Tab", key_down(VK_TAB, L'\t'), "\t", character_press('\t')},
      {"ShiftTab", key_down(VK_TAB, L'\t', shift), "\x1b[Z", character_press('\t', with_shift)},
      {"Backspace", key_down(VK_BACK, 8), "\x7f", named_press(NamedKey::backspace)},
      {"CtrlBackspace", key_down(VK_BACK, 127, ctrl), "\x08", character_press(8)},
      {"AltBackspace", key_down(VK_BACK, 8, alt), "\x1b\x7f", named_press(NamedKey::backspace, with_alt)},
      // Windows gives Esc the character 27, Wine none.
      {"Escape", key_down(VK_ESCAPE, 27), "\x1b", character_press(27)},
      {"EscapeWithoutCharacter", key_down(VK_ESCAPE), "\x1b", character_press(27)},
      {"LatinSmallEWithAcute", key_down('E', L'\u00e9'), "\xc3\xa9", character_press(U'\u00e9')},
      {"UpperHalfBlock", key_down(0, L'\u2580'), "\xe2\x96\x80", character_press(U'\u2580')},
      // A character typed as Alt and its number on the keypad comes with the release of Alt.
      {"AltNumpadCharacter", key_up(VK_MENU, L'\u00fc'), "\xc3\xbc", character_press(U'\u00fc')},
  };
}

// Each row runs through both tests below, once from event to bytes and once from bytes to press,
// so a new key needs only a row in the table.
class EveryKey : public ::testing::TestWithParam<KeyRow> {};

TEST_P(EveryKey, SendsTheBytesOfATerminal) { EXPECT_EQ(bytes_of(GetParam().event), GetParam().bytes); }

TEST_P(EveryKey, IsDecodedWholeAsItsPress) {
  // The decoder is given the bytes of the table, not the encoder's output, so a mistake in one
  // direction cannot hide one in the other. The copy has to outlive the span that points into it.
  const std::string bytes = GetParam().bytes;
  const auto span = std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  // The console's press is whole: the decoder decides it without waiting for more.
  EXPECT_EQ(decode_key_press(span, false), (DecodedPress{DecodedPress::Status::press, GetParam().press, bytes.size()}));
}

// The row's name ends the test's name, as in Console/EveryKey.SendsTheBytesOfATerminal/CtrlLeft,
// so a single key can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Console, EveryKey, ::testing::ValuesIn(key_rows()), row_name);

// A release of Alt is silent only without a character; with one it sends that character, as the
// row AltNumpadCharacter shows. The last event has neither a key nor a character to send.
TEST(KeyEventBytes, KeysThatSendNothing) {
  const KEY_EVENT_RECORD silent[] = {
      key_down(VK_SHIFT, 0, shift), key_down(VK_CONTROL, 0, ctrl), key_down(VK_MENU, 0, alt),
      key_down(VK_CAPITAL),         key_up('A', L'a'),             key_up(VK_LEFT),
      key_up(VK_MENU),              key_down(0),  // Home as Wine makes it of ESC [ 1 ~
  };
  for (const KEY_EVENT_RECORD& event : silent) {
    EXPECT_EQ(bytes_of(event), "") << "virtual key " << event.wVirtualKeyCode << (event.bKeyDown ? " down" : " up");
  }
}

// The first half sends nothing and is kept in `surrogate`, which therefore has to be the same
// object in both calls. D83D and DE00 join as 10000 + (3D << 10) + 200 = 1F600 in hexadecimal,
// four bytes in UTF-8.
TEST(KeyEventBytes, ACharacterBeyondTheFirstPlaneComesAsTwoEvents) {
  PendingSurrogate surrogate;
  EXPECT_EQ(key_event_bytes(key_down(0, static_cast<wchar_t>(0xD83D)), surrogate).view(), "");
  EXPECT_EQ(key_event_bytes(key_down(0, static_cast<wchar_t>(0xDE00)), surrogate).view(), "\xf0\x9f\x98\x80");
}

// A second half with nothing pending is replaced at once by U+FFFD, the bytes ef bf bd. A first
// half cannot be judged until the next event, so it is silent. When another first half follows,
// one replacement character comes out, not two.
TEST(KeyEventBytes, ALoneHalfOfAPairIsTheReplacementCharacter) {
  PendingSurrogate surrogate;
  EXPECT_EQ(key_event_bytes(key_down(0, static_cast<wchar_t>(0xDE00)), surrogate).view(), "\xef\xbf\xbd");
  EXPECT_EQ(key_event_bytes(key_down(0, static_cast<wchar_t>(0xD83D)), surrogate).view(), "");
  EXPECT_EQ(key_event_bytes(key_down(0, static_cast<wchar_t>(0xD83D)), surrogate).view(), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace zobrilla
