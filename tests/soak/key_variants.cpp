/*
 * Holds what a key name or a raw byte means as a Key, for terminals and for a redirected standard
 * input. The terminal side is a table of names, byte sequences and meanings, built on the first
 * call of terminal_variants and then shared by the lookup by name, which hands out pointers into
 * it. The redirected side has no list of names: a byte's name is calculated, and its meaning comes
 * from a 32-entry table for the control codes or from the byte itself. The two sides can give one
 * byte different meanings, so a change to one does not carry over to the other.
 */
#include "soak/key_variants.hpp"

#include <array>
#include <cstdio>

namespace zobrilla::soak {
namespace {

// The meaning of a key that is told by its name alone; the code is then 0.
constexpr Key does(KeyName name) { return {name, 0}; }
constexpr Key typed_code(std::uint8_t code) { return {KeyName::character, code}; }

// xterm, VTE, tmux, rxvt and the Linux console, by the key they stand for.
std::vector<KeyVariant> all_terminal_variants() {
  using enum KeyName;
  // A hex escape runs on for as long as hex digits follow, so a sequence whose next character is
  // one has to be split, as in "\x9b" "D"; unsplit, the D would become part of the escape. A
  // variant with a zero byte needs the std::string constructor with a length, since a string made
  // from a plain literal ends at the zero and would be empty. Names must stay unique, because the
  // lookup returns the first match.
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
      {"Enter", "\r", does(enter)},
      {"KeypadEnter", "\x1bOM", does(enter)},
      {"Backspace", "\x7f", does(backspace)},
      {"CtrlH", "\x08", does(backspace)},
      {"Del", "\x1b[3~", does(del)},
      {"Left", "\x1b[D", does(left)},
      {"LeftSs3", "\x1bOD", does(left)},
      {"EightBitLeft", "\x9b" "D", does(left)},
      {"CtrlBracket", "\x1d", does(left)},
      {"Right", "\x1b[C", does(right)},
      {"RightSs3", "\x1bOC", does(right)},
      {"CtrlBackslash", "\x1c", does(right)},
      {"Home", "\x1b[H", does(home)},
      {"HomeSs3", "\x1bOH", does(home)},
      {"Home1", "\x1b[1~", does(home)},
      {"Home7", "\x1b[7~", does(home)},
      {"CtrlK", "\x0b", does(home)},
      {"End", "\x1b[F", does(end)},
      {"EndSs3", "\x1bOF", does(end)},
      {"End4", "\x1b[4~", does(end)},
      {"End8", "\x1b[8~", does(end)},
      {"CtrlN", "\x0e", does(end)},
      {"CtrlLeft", "\x1b[1;5D", does(word_left)},
      {"CtrlLeftOld", "\x1b[5D", does(word_left)},
      {"RxvtCtrlLeft", "\x1bOd", does(word_left)},
      {"CtrlB", "\x02", does(word_left)},
      {"CtrlRight", "\x1b[1;5C", does(word_right)},
      {"RxvtCtrlRight", "\x1bOc", does(word_right)},
      {"CtrlF", "\x06", does(word_right)},
      {"Esc", "\x1b", does(escape), true},
      {"CtrlU", "\x15", does(escape)},
      {"CtrlEnd", "\x1b[1;5F", does(erase_to_end)},
      {"CtrlEndTilde", "\x1b[4;5~", does(erase_to_end)},
      {"RxvtCtrlEnd", "\x1b[8^", does(erase_to_end)},
      {"CtrlE", "\x05", does(erase_to_end)},
      {"Ins", "\x1b[2~", does(insert)},
      {"CtrlR", "\x12", does(insert)},
      {"Tab", "\t", does(tab)},
      {"CtrlJ", "\n", does(line_feed)},
      {"CtrlT", "\x14", does(key_line)},
      {"CtrlC", "\x03", does(break_key)},
      {"CtrlAltC", "\x1b\x03", does(break_key)},
      // Keys that only ring the bell.
      {"Up", "\x1b[A", does(bell)},
      {"UpSs3", "\x1bOA", does(bell)},
      {"EightBitUp", "\x9b" "A", does(bell)},
      {"Down", "\x1b[B", does(bell)},
      {"PageUp", "\x1b[5~", does(bell)},
      {"PageDown", "\x1b[6~", does(bell)},
      {"CtrlPageUp", "\x1b[5;5~", does(bell)},
      {"RxvtCtrlPageDown", "\x1b[6^", does(bell)},
      {"CtrlHome", "\x1b[1;5H", does(bell)},
      {"RxvtCtrlHome", "\x1b[7^", does(bell)},
      {"ShiftTab", "\x1b[Z", does(bell)},
      {"AltX", "\x1bx", does(bell)},
      {"AltDigit", "\x1b" "5", does(bell)},
      {"AltMinus", "\x1b-", does(bell)},
      {"AltEquals", "\x1b=", does(bell)},
      {"ShiftF1", "\x1b[1;2P", does(bell)},
      {"CtrlF5", "\x1b[15;5~", does(bell)},
      {"AltF12", "\x1b[24;3~", does(bell)},
      {"RxvtShiftF3", "\x1b[25~", does(bell)},
      {"CtrlG", "\x07", does(bell)},
      {"CtrlL", "\x0c", does(bell)},
      {"CtrlCaret", "\x1e", does(bell)},
      {"CtrlUnderscore", "\x1f", does(bell)},
      {"CtrlSpace", std::string(1, '\0'), does(bell)},
      {"Euro", "\xe2\x82\xac", does(bell)},
      {"BrokenUtf8", "\xff", does(bell)},
      // Keys and combinations without a meaning, and the terminal's reports.
      {"F1", "\x1bOP", does(no_effect)},
      {"F1Tilde", "\x1b[11~", does(no_effect)},
      {"F5", "\x1b[15~", does(no_effect)},
      {"F12", "\x1b[24~", does(no_effect)},
      {"LinuxF1", "\x1b[[A", does(no_effect)},
      {"KeypadBegin", "\x1b[E", does(no_effect)},
      {"ShiftLeft", "\x1b[1;2D", does(no_effect)},
      {"AltRight", "\x1b[1;3C", does(no_effect)},
      {"CtrlUp", "\x1b[1;5A", does(no_effect)},
      {"CtrlDel", "\x1b[3;5~", does(no_effect)},
      {"ShiftPageUp", "\x1b[5;2~", does(no_effect)},
      {"RxvtAltLeft", "\x1b\x1b[D", does(no_effect)},
      {"RxvtAltF1", "\x1b\x1b[11~", does(no_effect)},
      {"AltComma", "\x1b,", does(no_effect)},
      {"AltEnter", "\x1b\r", does(no_effect)},
      {"AltTab", "\x1b\t", does(no_effect)},
      {"AltBackspace", "\x1b\x7f", does(no_effect)},
      {"AltCtrlH", "\x1b\x08", does(no_effect)},
      {"AltLineFeed", "\x1b\n", does(no_effect)},
      {"CtrlAltA", "\x1b\x01", does(no_effect)},
      {"AltEAcute", "\x1b\xc3\xa9", does(no_effect)},
      {"PasteStart", "\x1b[200~", does(no_effect)},
      {"PasteEnd", "\x1b[201~", does(no_effect)},
      {"DeviceAttributes", "\x1b[?1;2c", does(no_effect)},
      {"CursorReport", "\x1b[12;40R", does(no_effect)},
      {"FocusIn", "\x1b[I", does(no_effect)},
      {"FocusOut", "\x1b[O", does(no_effect)},
      {"SgrMousePress", "\x1b[<0;10;5M", does(no_effect)},
      {"SgrMouseRelease", "\x1b[<0;10;5m", does(no_effect)},
      {"X10Mouse", "\x1b[M !!", does(no_effect)},
      {"X10MouseFarRight", "\x1b[M\x20\xff\x7f", does(no_effect)},
      {"KittyKey", "\x1b[1;5u", does(no_effect)},
      {"OscColour", "\x1b]11;rgb:0000/0000/0000\x07", does(no_effect)},
      {"OscTitle", "\x1b]0;x\x1b\\", does(no_effect)},
      {"DcsReport", "\x1bP1$r0m\x1b\\", does(no_effect)},
      {"ApcReply", "\x1b_Gi=1;OK\x1b\\", does(no_effect)},
      {"EightBitOsc", "\x9d" "0;t\x9c", does(no_effect)},
  };
}

// The control codes of a redirected standard input, by the key table.
constexpr std::array<KeyName, 32> control_code_meanings = [] {
  using enum KeyName;
  std::array<KeyName, 32> names{};
  // Codes not set below, such as 1 and 17, stay characters and keep their own code in key_of_byte.
  // Entry 0 is left so too, but key_of_byte deals with a zero byte before it reads the table.
  names.fill(character);
  names[2] = word_left;
  names[3] = break_key;
  names[5] = erase_to_end;
  names[6] = word_right;
  names[7] = bell;
  names[8] = backspace;
  names[9] = tab;
  names[10] = line_feed;
  names[11] = home;
  names[12] = bell;
  names[13] = enter;
  names[14] = end;
  names[18] = insert;
  names[20] = key_line;
  names[21] = escape;
  // Code 27 means escape at once, with no pause needed, as redirected input knows no sequences
  // that could begin with it.
  names[27] = escape;
  names[28] = right;
  names[29] = left;
  names[30] = bell;
  names[31] = bell;
  return names;
}();

// A zero byte in redirected input counts as this character, whereas the terminal table lets the
// same byte, CtrlSpace, ring the bell.
constexpr std::uint8_t character_of_zero_byte = 254;

// Takes lower-case letters only, which is how byte_variant_name writes them, so each byte has a
// single accepted spelling. 'c' gives 2 + 10 = 12; capitals and other characters give -1, which
// the caller must test before it calculates with the value.
int hex_digit(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

}  // namespace

const std::vector<KeyVariant>& terminal_variants() {
  // Built once and never changed afterwards, so references and pointers to its elements stay valid
  // between calls.
  static const std::vector<KeyVariant> variants = all_terminal_variants();
  return variants;
}

// Compares names exactly, case included, in table order. The result points into the shared table,
// so the caller must not delete it; it is null for an unknown name.
const KeyVariant* find_terminal_variant(std::string_view name) {
  for (const KeyVariant& variant : terminal_variants()) {
    if (variant.name == name) return &variant;
  }
  return nullptr;
}

std::string byte_variant_name(std::uint8_t byte) {
  // Room for the x, two digits and the closing zero. The digits are padded, so 7 gives "x07" and
  // the name has the three characters that byte_of_variant demands.
  char name[4];
  std::snprintf(name, sizeof name, "x%02x", byte);
  return name;
}

// The inverse of byte_variant_name: "x7f" gives 7 * 16 + 15 = 127. The length is tested first, so
// that the characters can be read by index even when the name came in empty.
std::optional<std::uint8_t> byte_of_variant(std::string_view name) {
  if (name.size() != 3 || name[0] != 'x') return std::nullopt;
  const int high = hex_digit(name[1]);
  const int low = hex_digit(name[2]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<std::uint8_t>(high * 16 + low);
}

// Zero must be caught before the table, whose entry would make it a character with code 0. Bytes
// from 32 up are characters with their own code: 127 is character 127 here, though the terminal
// table has 0x7f as backspace. In between the table decides: 8 becomes backspace, 17 stays a
// character with code 17.
Key key_of_byte(std::uint8_t byte) {
  if (byte == 0) return typed_code(character_of_zero_byte);
  if (byte >= control_code_meanings.size()) return typed_code(byte);
  const KeyName name = control_code_meanings[byte];
  return name == KeyName::character ? typed_code(byte) : does(name);
}

}  // namespace zobrilla::soak
