/*
 * Holds a table of byte sequences, each with the single press it must decode to, and small helpers
 * that keep its rows short. terminal_presses() builds the table on its first call and hands out
 * the same one from then on; a parameterised test turns each row into a case of its own.
 * Supporting another terminal form in the tests takes one more row, which is then also tried at
 * each split between two reads.
 */
#pragma once
// What xterm-like terminals, VTE, tmux, screen, rxvt and the Linux console send, and the
// press each is: shared by the tests of the decoder and of the terminal keyboard.
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/key_press.hpp"

namespace zobrilla::testing {

struct SentPress {
  // Also serves as the test's parameter name, so it must be unique in the table and made of
  // letters, digits and underscores only.
  const char* name;  // as the test runner shows the row
  // A string rather than a pointer, since a row may contain zero bytes, as CtrlSpace does.
  std::string bytes;
  KeyPress press;
};

// The runner lists a row by its name.
inline void PrintTo(const SentPress& row, std::ostream* out) { *out << row.name; }

// A view, not a copy: the string must outlive the span and stay unchanged. Unsigned bytes keep
// 0x9b at 155, where a signed char would make it negative.
inline std::span<const unsigned char> as_bytes(const std::string& bytes) {
  return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

constexpr Modifiers shift{Modifiers::shift};
constexpr Modifiers alt{Modifiers::alt};
constexpr Modifiers ctrl{Modifiers::ctrl};
// Modifiers are bits, so several held together are joined with |.
constexpr Modifiers shift_alt_ctrl{Modifiers::shift | Modifiers::alt | Modifiers::ctrl};

// For keys that have a name instead of a character. Byte 0x7f belongs here as backspace, while
// 0x08 is a typed character.
inline KeyPress key(NamedKey name, Modifiers modifiers = {}) { return named_press(name, modifiers); }
// The code is a Unicode code point: bytes c3 a9 give 0x03 * 64 + 0x29 = 0xe9. Control characters
// keep their own code without the ctrl flag, so Ctrl-A is typed(1) and Enter is typed('\r').
inline KeyPress typed(char32_t code, Modifiers modifiers = {}) { return character_press(code, modifiers); }

// In xterm's forms the modifier number is 1 plus shift 1, alt 2 and ctrl 4: in "\x1b[1;5D" 5 = 1 +
// 4 is ctrl, in "\x1b[24;8~" 8 = 1 + 7 is all three. rxvt marks ctrl with a final ^ and shift with
// $, uses lower-case letters for modified arrows, and puts a second Esc in front for alt. An Esc
// before a plain character is alt as well, also before a whole UTF-8 character. The single bytes
// 0x9b, 0x8f, 0x9d, 0x90 and 0x9f stand for Esc followed by [, O, ], P and _.
inline const std::vector<SentPress>& terminal_presses() {
  // Some literals are written in two parts because a hex escape takes in all hex digits that
  // follow: "\x1b5" would be one escape, "\x1b" "5" is Esc and the digit 5. Rows with a zero byte
  // give their length, since a string made from a plain literal stops at the first zero.
  static const std::vector<SentPress> presses = {
      {"Letter", "a", typed('a')},
      {"Tilde", "~", typed('~')},
      {"CtrlA", "\x01", typed(1)},
      {"CtrlSpace", std::string(1, '\0'), typed(0)},
      {"Delete127IsBackspace", "\x7f", key(NamedKey::backspace)},
      {"CtrlH", "\x08", typed(8)},
      {"Enter", "\r", typed('\r')},
      {"LineFeed", "\n", typed('\n')},
      {"Tab", "\t", typed('\t')},
      {"CtrlC", "\x03", typed(3)},
      {"CtrlT", "\x14", typed(20)},
      {"CtrlU", "\x15", typed(21)},
      {"Up", "\x1b[A", key(NamedKey::up)},
      {"Down", "\x1b[B", key(NamedKey::down)},
      {"UpSs3", "\x1bOA", key(NamedKey::up)},
      {"Right", "\x1b[C", key(NamedKey::right)},
      {"Left", "\x1b[D", key(NamedKey::left)},
      {"RightSs3", "\x1bOC", key(NamedKey::right)},
      {"LeftSs3", "\x1bOD", key(NamedKey::left)},
      {"Home", "\x1b[H", key(NamedKey::home)},
      {"End", "\x1b[F", key(NamedKey::end)},
      {"HomeSs3", "\x1bOH", key(NamedKey::home)},
      {"EndSs3", "\x1bOF", key(NamedKey::end)},
      {"Home1Tilde", "\x1b[1~", key(NamedKey::home)},
      {"End4Tilde", "\x1b[4~", key(NamedKey::end)},
      {"Home7Tilde", "\x1b[7~", key(NamedKey::home)},
      {"End8Tilde", "\x1b[8~", key(NamedKey::end)},
      {"KeypadBegin", "\x1b[E", key(NamedKey::begin)},
      {"Insert", "\x1b[2~", key(NamedKey::insert)},
      {"Delete", "\x1b[3~", key(NamedKey::del)},
      {"PageUp", "\x1b[5~", key(NamedKey::page_up)},
      {"PageDown", "\x1b[6~", key(NamedKey::page_down)},
      {"CtrlPageUp", "\x1b[5;5~", key(NamedKey::page_up, ctrl)},
      {"RxvtCtrlPageDown", "\x1b[6^", key(NamedKey::page_down, ctrl)},
      {"ShiftPageUp", "\x1b[5;2~", key(NamedKey::page_up, shift)},
      {"CtrlLeft", "\x1b[1;5D", key(NamedKey::left, ctrl)},
      {"CtrlRight", "\x1b[1;5C", key(NamedKey::right, ctrl)},
      {"CtrlLeftOldForm", "\x1b[5D", key(NamedKey::left, ctrl)},
      {"RxvtCtrlLeft", "\x1bOd", key(NamedKey::left, ctrl)},
      {"RxvtCtrlRight", "\x1bOc", key(NamedKey::right, ctrl)},
      {"ShiftLeft", "\x1b[1;2D", key(NamedKey::left, shift)},
      {"AltRight", "\x1b[1;3C", key(NamedKey::right, alt)},
      {"CtrlUp", "\x1b[1;5A", key(NamedKey::up, ctrl)},
      {"RxvtShiftLeft", "\x1b[d", key(NamedKey::left, shift)},
      {"RxvtAltLeft", "\x1b\x1b[D", key(NamedKey::left, alt)},
      {"RxvtAltUp", "\x1b\x1bOA", key(NamedKey::up, alt)},
      {"CtrlHome", "\x1b[1;5H", key(NamedKey::home, ctrl)},
      {"RxvtCtrlHome", "\x1b[7^", key(NamedKey::home, ctrl)},
      {"CtrlEnd", "\x1b[1;5F", key(NamedKey::end, ctrl)},
      {"RxvtCtrlEnd", "\x1b[8^", key(NamedKey::end, ctrl)},
      {"CtrlEndTilde", "\x1b[4;5~", key(NamedKey::end, ctrl)},
      {"CtrlDelete", "\x1b[3;5~", key(NamedKey::del, ctrl)},
      {"F1", "\x1bOP", key(NamedKey::f1)},
      {"F4", "\x1bOS", key(NamedKey::f4)},
      {"F1Tilde", "\x1b[11~", key(NamedKey::f1)},
      {"F5", "\x1b[15~", key(NamedKey::f5)},
      {"F6", "\x1b[17~", key(NamedKey::f6)},
      {"F12", "\x1b[24~", key(NamedKey::f12)},
      {"LinuxConsoleF1", "\x1b[[A", key(NamedKey::f1)},
      {"LinuxConsoleF5", "\x1b[[E", key(NamedKey::f5)},
      {"ShiftF1", "\x1b[1;2P", key(NamedKey::f1, shift)},
      {"OldXtermCtrlF1", "\x1bO5P", key(NamedKey::f1, ctrl)},
      {"CtrlF5", "\x1b[15;5~", key(NamedKey::f5, ctrl)},
      {"AltF12", "\x1b[24;3~", key(NamedKey::f12, alt)},
      {"ShiftAltCtrlF12", "\x1b[24;8~", key(NamedKey::f12, shift_alt_ctrl)},
      {"XtermAltF1", "\x1b[1;3P", key(NamedKey::f1, alt)},
      {"RxvtShiftF3", "\x1b[25~", key(NamedKey::f3, shift)},
      {"RxvtShiftF10", "\x1b[34~", key(NamedKey::f10, shift)},
      {"RxvtCtrlF1", "\x1b[11^", key(NamedKey::f1, ctrl)},
      {"RxvtShiftF11", "\x1b[23$", key(NamedKey::f11, shift)},
      {"RxvtAltF1", "\x1b\x1b[11~", key(NamedKey::f1, alt)},
      {"RxvtAltF12", "\x1b\x1b[24~", key(NamedKey::f12, alt)},
      {"RxvtAltF1Ss3", "\x1b\x1bOP", key(NamedKey::f1, alt)},
      {"RxvtAltF4Ss3", "\x1b\x1bOS", key(NamedKey::f4, alt)},
      {"ShiftTab", "\x1b[Z", typed('\t', shift)},
      {"AltX", "\x1bx", typed('x', alt)},
      {"AltDigit", "\x1b" "5", typed('5', alt)},
      {"AltMinus", "\x1b-", typed('-', alt)},
      {"AltEquals", "\x1b=", typed('=', alt)},
      {"AltComma", "\x1b,", typed(',', alt)},
      {"AltEnter", "\x1b\r", typed('\r', alt)},
      {"AltTab", "\x1b\t", typed('\t', alt)},
      {"AltBackspace", "\x1b\x7f", key(NamedKey::backspace, alt)},
      {"AltCtrlH", "\x1b\x08", typed(8, alt)},
      {"AltLineFeed", "\x1b\n", typed('\n', alt)},
      {"CtrlAltA", "\x1b\x01", typed(1, alt)},
      {"CtrlAltC", "\x1b\x03", typed(3, alt)},
      {"CtrlAltSpace", std::string("\x1b\0", 2), typed(0, alt)},
      {"AltEAcute", "\x1b\xc3\xa9", typed(0xe9, alt)},
      {"AltBrokenUtf8", "\x1b\xff", malformed_press(alt)},
      {"BracketedPasteStart", "\x1b[200~", no_key_press()},
      {"BracketedPasteEnd", "\x1b[201~", no_key_press()},
      {"DeviceAttributes", "\x1b[?1;2c", no_key_press()},
      {"CursorPositionReport", "\x1b[12;40R", no_key_press()},
      {"FocusIn", "\x1b[I", no_key_press()},
      {"FocusOut", "\x1b[O", no_key_press()},
      {"SgrMousePress", "\x1b[<0;10;5M", no_key_press()},
      {"SgrMouseRelease", "\x1b[<0;10;5m", no_key_press()},
      {"X10Mouse", "\x1b[M !!", no_key_press()},
      {"X10MouseFarRight", "\x1b[M\x20\xff\x7f", no_key_press()},
      {"X10MouseUtf8LeadBytes", "\x1b[M\xc3\xe2\xf0", no_key_press()},
      {"RxvtAltX10Mouse", "\x1b\x1b[M#!!", no_key_press()},
      {"KittyKey", "\x1b[1;5u", no_key_press()},
      {"OscColourWithBell", "\x1b]11;rgb:0000/0000/0000\x07", no_key_press()},
      {"OscTitleWithStringTerminator", "\x1b]0;x\x1b\\", no_key_press()},
      {"OscUtf8Title", "\x1b]l\xc3\x9c\x1b\\", no_key_press()},
      {"DcsStatusReport", "\x1bP1$r0m\x1b\\", no_key_press()},
      {"DcsVersionReport", "\x1bP>|xterm(380)\x1b\\", no_key_press()},
      {"DcsData", "\x1bPdata\x1b\\", no_key_press()},
      {"ApcGraphicsReply", "\x1b_Gi=1;OK\x1b\\", no_key_press()},
      {"PrivacyMessage", "\x1b^note\x1b\\", no_key_press()},
      {"StartOfString", "\x1bXtext\x1b\\", no_key_press()},
      {"EightBitUp", "\x9b" "A", key(NamedKey::up)},
      {"EightBitCtrlLeft", "\x9b" "1;5D", key(NamedKey::left, ctrl)},
      {"EightBitF1", "\x8fP", key(NamedKey::f1)},
      {"EightBitMouse", "\x9bM !!", no_key_press()},
      {"EightBitOscWithBell", "\x9d" "0;t\x07", no_key_press()},
      {"EightBitOscWithTerminator", "\x9d" "0;t\x9c", no_key_press()},
      {"EightBitDcs", "\x90" "1$r0m\x9c", no_key_press()},
      {"EightBitApcWithSevenBitTerminator", "\x9fGx\x1b\\", no_key_press()},
      {"KeypadEnter", "\x1bOM", typed('\r')},
      {"KeypadZero", "\x1bOp", typed('0')},
      {"KeypadPlus", "\x1bOk", typed('+')},
      {"EAcute", "\xc3\xa9", typed(0xe9)},
      {"CCedilla", "\xc3\x87", typed(0xc7)},
      {"LightShade", "\xe2\x96\x91", typed(0x2591)},
      {"BoxDrawing", "\xe2\x95\xac", typed(0x256c)},
      {"BlackSquare", "\xe2\x96\xa0", typed(0x25a0)},
      {"NoBreakSpace", "\xc2\xa0", typed(0xa0)},
      {"House", "\xe2\x8c\x82", typed(0x2302)},
      {"SmilingFace", "\xe2\x98\xba", typed(0x263a)},
      {"Beta", "\xce\xb2", typed(0x3b2)},
      {"Euro", "\xe2\x82\xac", typed(0x20ac)},
      {"Emoji", "\xf0\x9f\x98\x80", typed(0x1f600)},
  };
  // The table is static, so the reference stays good for the whole run and the values may be read
  // while tests are still being registered.
  return presses;
}

}  // namespace zobrilla::testing
