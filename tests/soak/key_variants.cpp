/*
 * Gives the meaning of input for two kinds of keyboard. For a terminal, a table of named byte
 * sequences is built once and searched by name. For a redirected input each byte is a key by
 * itself: byte_variant_name() and byte_of_variant() convert between the byte and its name, and
 * key_of_byte() looks up its meaning, using a table for the codes below 32. The two sides differ
 * in places, so a meaning must not be carried over from one to the other unchecked.
 */
#include "soak/key_variants.hpp"

#include <array>
#include <cstdio>

namespace zobrilla::soak {
namespace {

// An editing key carries no character, so its code is 0; typed_code() is the counterpart for keys
// that put a character in the line.
constexpr Key does(KeyAction name) { return {name, 0}; }
constexpr Key typed_code(std::uint8_t code) { return {KeyAction::character, code}; }

// xterm, VTE, tmux, rxvt and the Linux console, by the key they stand for.
std::vector<KeyVariant> all_terminal_variants() {
  using enum KeyAction;
  // Names must stay unique, since a search returns the first match. Some literals are split, as in
  // "\x9b" "D", because a hex escape takes in every hex digit that follows and would swallow the
  // D. CtrlSpace is built as a string of one zero byte, because a plain literal would end at that
  // byte and give an empty string. Several entries may share a meaning: CtrlA and SmilingFace both
  // give character code 1.
  return {
      // Characters beyond printable ASCII: control codes that are characters, UTF-8 that
      // the display has a glyph for (as the 8-bit code of that glyph), the keypad.
      {"CtrlA", "\x01", typed_code(1)},
      {"CtrlQ", "\x11", typed_code(17)},
      {"CtrlZ", "\x1a", typed_code(26)},
      {"EAcute", "\xc3\xa9", typed_code(0x82)},
      {"CCedilla", "\xc3\x87", typed_code(0x80)},
      {"LightShade", "\xe2\x96\x91", typed_code(0xb0)},
      {"BoxCross", "\xe2\x95\xac", typed_code(0xce)},
      {"BlackSquare", "\xe2\x96\xa0", typed_code(0xfe)},
      {"NoBreakSpace", "\xc2\xa0", typed_code(0xff)},
      {"House", "\xe2\x8c\x82", typed_code(0x7f)},
      {"SmilingFace", "\xe2\x98\xba", typed_code(0x01)},
      {"KeypadZero", "\x1bOp", typed_code('0')},
      {"KeypadPlus", "\x1bOk", typed_code('+')},
      // Enter, erasing and moving.
      {"Enter", "\r", does(accept_line)},
      {"KeypadEnter", "\x1bOM", does(accept_line)},
      {"Backspace", "\x7f", does(delete_back)},
      {"CtrlH", "\x08", does(delete_back)},
      {"Del", "\x1b[3~", does(delete_at_position)},
      {"Left", "\x1b[D", does(move_left)},
      {"LeftSs3", "\x1bOD", does(move_left)},
      {"EightBitLeft", "\x9b" "D", does(move_left)},
      {"CtrlBracket", "\x1d", does(move_left)},
      {"Right", "\x1b[C", does(move_right)},
      {"RightSs3", "\x1bOC", does(move_right)},
      {"CtrlBackslash", "\x1c", does(move_right)},
      {"Home", "\x1b[H", does(move_home)},
      {"HomeSs3", "\x1bOH", does(move_home)},
      {"Home1", "\x1b[1~", does(move_home)},
      {"Home7", "\x1b[7~", does(move_home)},
      {"CtrlK", "\x0b", does(move_home)},
      {"End", "\x1b[F", does(move_end)},
      {"EndSs3", "\x1bOF", does(move_end)},
      {"End4", "\x1b[4~", does(move_end)},
      {"End8", "\x1b[8~", does(move_end)},
      {"CtrlN", "\x0e", does(move_end)},
      {"CtrlLeft", "\x1b[1;5D", does(word_left)},
      {"CtrlLeftOld", "\x1b[5D", does(word_left)},
      {"RxvtCtrlLeft", "\x1bOd", does(word_left)},
      {"CtrlB", "\x02", does(word_left)},
      {"CtrlRight", "\x1b[1;5C", does(word_right)},
      {"RxvtCtrlRight", "\x1bOc", does(word_right)},
      {"CtrlF", "\x06", does(word_right)},
      {"Esc", "\x1b", does(erase_line), true},
      {"CtrlU", "\x15", does(erase_line)},
      {"CtrlEnd", "\x1b[1;5F", does(erase_to_end)},
      {"CtrlEndTilde", "\x1b[4;5~", does(erase_to_end)},
      {"RxvtCtrlEnd", "\x1b[8^", does(erase_to_end)},
      {"CtrlE", "\x05", does(erase_to_end)},
      {"Ins", "\x1b[2~", does(switch_insert_mode)},
      {"CtrlR", "\x12", does(switch_insert_mode)},
      {"Tab", "\t", does(tab)},
      {"CtrlJ", "\n", does(insert_mode_off)},
      {"CtrlT", "\x14", does(switch_key_line)},
      {"CtrlC", "\x03", does(break_run)},
      {"CtrlAltC", "\x1b\x03", does(break_run)},
      // Keys that only ring the bell.
      {"Up", "\x1b[A", does(ring_bell)},
      {"UpSs3", "\x1bOA", does(ring_bell)},
      {"EightBitUp", "\x9b" "A", does(ring_bell)},
      {"Down", "\x1b[B", does(ring_bell)},
      {"PageUp", "\x1b[5~", does(ring_bell)},
      {"PageDown", "\x1b[6~", does(ring_bell)},
      {"CtrlPageUp", "\x1b[5;5~", does(ring_bell)},
      {"RxvtCtrlPageDown", "\x1b[6^", does(ring_bell)},
      {"CtrlHome", "\x1b[1;5H", does(ring_bell)},
      {"RxvtCtrlHome", "\x1b[7^", does(ring_bell)},
      {"ShiftTab", "\x1b[Z", does(ring_bell)},
      {"AltX", "\x1bx", does(ring_bell)},
      {"AltDigit", "\x1b" "5", does(ring_bell)},
      {"AltMinus", "\x1b-", does(ring_bell)},
      {"AltEquals", "\x1b=", does(ring_bell)},
      {"ShiftF1", "\x1b[1;2P", does(ring_bell)},
      {"CtrlF5", "\x1b[15;5~", does(ring_bell)},
      {"AltF12", "\x1b[24;3~", does(ring_bell)},
      {"RxvtShiftF3", "\x1b[25~", does(ring_bell)},
      {"CtrlG", "\x07", does(ring_bell)},
      {"CtrlL", "\x0c", does(ring_bell)},
      {"CtrlCaret", "\x1e", does(ring_bell)},
      {"CtrlUnderscore", "\x1f", does(ring_bell)},
      {"CtrlSpace", std::string(1, '\0'), does(ring_bell)},
      {"Euro", "\xe2\x82\xac", does(ring_bell)},
      {"BrokenUtf8", "\xff", does(ring_bell)},
      // Keys and combinations without a meaning, and the terminal's reports.
      {"F1", "\x1bOP", does(nothing)},
      {"F1Tilde", "\x1b[11~", does(nothing)},
      {"F5", "\x1b[15~", does(nothing)},
      {"F12", "\x1b[24~", does(nothing)},
      {"LinuxF1", "\x1b[[A", does(nothing)},
      {"KeypadBegin", "\x1b[E", does(nothing)},
      {"ShiftLeft", "\x1b[1;2D", does(nothing)},
      {"AltRight", "\x1b[1;3C", does(nothing)},
      {"CtrlUp", "\x1b[1;5A", does(nothing)},
      {"CtrlDel", "\x1b[3;5~", does(nothing)},
      {"ShiftPageUp", "\x1b[5;2~", does(nothing)},
      {"RxvtAltLeft", "\x1b\x1b[D", does(nothing)},
      {"RxvtAltF1", "\x1b\x1b[11~", does(nothing)},
      {"AltComma", "\x1b,", does(nothing)},
      {"AltEnter", "\x1b\r", does(nothing)},
      {"AltTab", "\x1b\t", does(nothing)},
      {"AltBackspace", "\x1b\x7f", does(nothing)},
      {"AltCtrlH", "\x1b\x08", does(nothing)},
      {"AltLineFeed", "\x1b\n", does(nothing)},
      {"CtrlAltA", "\x1b\x01", does(nothing)},
      {"AltEAcute", "\x1b\xc3\xa9", does(nothing)},
      {"PasteStart", "\x1b[200~", does(nothing)},
      {"PasteEnd", "\x1b[201~", does(nothing)},
      {"DeviceAttributes", "\x1b[?1;2c", does(nothing)},
      {"CursorReport", "\x1b[12;40R", does(nothing)},
      {"FocusIn", "\x1b[I", does(nothing)},
      {"FocusOut", "\x1b[O", does(nothing)},
      {"SgrMousePress", "\x1b[<0;10;5M", does(nothing)},
      {"SgrMouseRelease", "\x1b[<0;10;5m", does(nothing)},
      {"X10Mouse", "\x1b[M !!", does(nothing)},
      {"X10MouseFarRight", "\x1b[M\x20\xff\x7f", does(nothing)},
      {"KittyKey", "\x1b[1;5u", does(nothing)},
      {"OscColour", "\x1b]11;rgb:0000/0000/0000\x07", does(nothing)},
      {"OscTitle", "\x1b]0;x\x1b\\", does(nothing)},
      {"DcsReport", "\x1bP1$r0m\x1b\\", does(nothing)},
      {"ApcReply", "\x1b_Gi=1;OK\x1b\\", does(nothing)},
      {"EightBitOsc", "\x9d" "0;t\x9c", does(nothing)},
  };
}

// The control codes of a redirected standard input, by the key table.
constexpr std::array<KeyAction, 32> control_code_meanings = [] {
  using enum KeyAction;
  std::array<KeyAction, 32> names{};
  // Codes not listed below are typed as characters, such as 1, 17 and 26, so this has to come
  // before the single entries.
  names.fill(character);
  // The index is the code that Ctrl with a letter sends: B is the second letter, so entry 2 means
  // what CtrlB means in the terminal table.
  names[2] = word_left;
  names[3] = break_run;
  names[5] = erase_to_end;
  names[6] = word_right;
  names[7] = ring_bell;
  names[8] = delete_back;
  names[9] = tab;
  names[10] = insert_mode_off;
  names[11] = move_home;
  names[12] = ring_bell;
  names[13] = accept_line;
  names[14] = move_end;
  names[18] = switch_insert_mode;
  names[20] = switch_key_line;
  names[21] = erase_line;
  // Here 27 is complete in itself and needs no pause. The bytes of "\x1b[D", which are one Left on
  // a terminal, are three keys on a redirected input: erase the line, then the characters [ and D.
  names[27] = erase_line;
  names[28] = move_right;
  names[29] = move_left;
  names[30] = ring_bell;
  names[31] = ring_bell;
  return names;
}();

// On a terminal the zero byte rings the bell, but on a redirected input it types this code, the
// same one that BlackSquare gives.
constexpr std::uint8_t character_of_zero_byte = 254;

// Takes lower case only, as byte_variant_name() writes it, so that each byte has a single name:
// "x1b" is read and "x1B" is not. The result -1 marks any other character.
int hex_digit(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

}  // namespace

const std::vector<KeyVariant>& terminal_variants() {
  // Built on the first call and not changed afterwards, so references and pointers into it stay
  // valid for later callers.
  static const std::vector<KeyVariant> variants = all_terminal_variants();
  return variants;
}

// The name must match exactly, case included. The pointer leads into the shared table, so the
// caller does not own it, and it is null for an unknown name.
const KeyVariant* find_terminal_variant(std::string_view name) {
  for (const KeyVariant& variant : terminal_variants()) {
    if (variant.name == name) return &variant;
  }
  return nullptr;
}

std::string byte_variant_name(std::uint8_t byte) {
  // Room for the x, two digits and the closing zero. A byte is at most ff, so two digits are
  // enough, and %02x keeps the leading zero: 7 becomes "x07", the three characters that
  // byte_of_variant() insists on.
  char name[4];
  std::snprintf(name, sizeof name, "x%02x", byte);
  return name;
}

std::optional<std::uint8_t> byte_of_variant(std::string_view name) {
  // The length is tested first, so an empty or short name is turned down before its characters are
  // read.
  if (name.size() != 3 || name[0] != 'x') return std::nullopt;
  const int high = hex_digit(name[1]);
  const int low = hex_digit(name[2]);
  if (high < 0 || low < 0) return std::nullopt;
  // For "x1b" this is 1 * 16 + 11 = 27; the largest value, from "xff", is 255 and still fits the
  // byte.
  return static_cast<std::uint8_t>(high * 16 + low);
}

Key key_of_byte(std::uint8_t byte) {
  // Zero is dealt with before the table is read, because entry 0 says character and would lead to
  // code 0 instead of 254.
  if (byte == 0) return typed_code(character_of_zero_byte);
  // The table ends at 31, and this test keeps the index inside it. Codes from 32 up are
  // characters, 127 included, although the same byte is Backspace on a terminal.
  if (byte >= control_code_meanings.size()) return typed_code(byte);
  const KeyAction action = control_code_meanings[byte];
  // The table holds only actions, so a character gets its code back from the byte: 17 becomes the
  // character 17, while 8 becomes delete_back with code 0.
  return action == KeyAction::character ? typed_code(byte) : does(action);
}

}  // namespace zobrilla::soak
