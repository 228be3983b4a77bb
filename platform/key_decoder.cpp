#include "platform/key_decoder.hpp"

#include <string_view>

#include "platform/glyphs.hpp"

namespace zobrilla {
namespace {

using Bytes = std::span<const unsigned char>;

constexpr unsigned char escape_byte = 0x1b;
constexpr unsigned char delete_byte = 127;
// Longer control strings are taken as they stand, so that the keyboard's buffer never
// has to hold an endless one.
constexpr std::size_t longest_sequence = 64;

DecodedKey key(KeyName name, std::size_t length) { return {DecodedKey::Status::key, {name, 0}, length}; }
DecodedKey key(Key typed, std::size_t length) { return {DecodedKey::Status::key, typed, length}; }
constexpr DecodedKey need_more{DecodedKey::Status::need_more, {}, 0};

// Unfinished input: wait for more while it may come, else take what is there as nothing.
DecodedKey unfinished(Bytes bytes, bool more_may_follow) {
  if (more_may_follow && bytes.size() < longest_sequence) return need_more;
  return key(KeyName::no_effect, bytes.size());
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
constexpr int no_modifier = 1;
constexpr int ctrl_modifier = 5;
constexpr int shift_modifier = 2;
constexpr int ctrl_shift_modifier = 6;
constexpr int largest_modifier = 16;

enum class Pad { up, down, left, right, home, end, insert, del, page_up, page_down, begin, function, shift_tab, other };

// What a key of the cursor and editing pad does with a modifier held.
KeyName pad_key(Pad pad, int modifier) {
  const bool plain = modifier == no_modifier;
  const bool ctrl = modifier == ctrl_modifier;
  switch (pad) {
    case Pad::up: case Pad::down: return plain ? KeyName::bell : KeyName::no_effect;
    case Pad::left: return plain ? KeyName::left : ctrl ? KeyName::word_left : KeyName::no_effect;
    case Pad::right: return plain ? KeyName::right : ctrl ? KeyName::word_right : KeyName::no_effect;
    case Pad::home: return plain ? KeyName::home : ctrl ? KeyName::bell : KeyName::no_effect;
    case Pad::end: return plain ? KeyName::end : ctrl ? KeyName::erase_to_end : KeyName::no_effect;
    case Pad::insert: return plain ? KeyName::insert : KeyName::no_effect;
    case Pad::del: return plain ? KeyName::del : KeyName::no_effect;
    case Pad::page_up: case Pad::page_down: return plain || ctrl ? KeyName::bell : KeyName::no_effect;
    // F1 to F12 alone do nothing; with Shift, Ctrl or Alt they sound the bell.
    case Pad::function: return plain ? KeyName::no_effect : KeyName::bell;
    case Pad::shift_tab: return KeyName::bell;
    case Pad::begin: case Pad::other: return KeyName::no_effect;
  }
  return KeyName::no_effect;
}

Pad pad_of_letter(unsigned char final_byte) {
  switch (final_byte) {
    case 'A': return Pad::up;
    case 'B': return Pad::down;
    case 'C': return Pad::right;
    case 'D': return Pad::left;
    case 'H': return Pad::home;
    case 'F': return Pad::end;
    case 'E': return Pad::begin;
    case 'P': case 'Q': case 'R': case 'S': return Pad::function;  // F1 to F4
    case 'Z': return Pad::shift_tab;
    default: return Pad::other;
  }
}

// The keys sent as CSI number ~ (VT220 style), and rxvt's shifted function keys F13 on.
struct NumberedKey {
  Pad pad;
  bool shifted_function = false;
};

NumberedKey pad_of_number(int number) {
  switch (number) {
    case 1: case 7: return {Pad::home};
    case 4: case 8: return {Pad::end};
    case 2: return {Pad::insert};
    case 3: return {Pad::del};
    case 5: return {Pad::page_up};
    case 6: return {Pad::page_down};
    case 11: case 12: case 13: case 14: case 15:
    case 17: case 18: case 19: case 20: case 21: case 23: case 24: return {Pad::function};
    case 25: case 26: case 28: case 29: case 31: case 32: case 33: case 34: return {Pad::function, true};
    default: return {Pad::other};
  }
}

// Up to two numeric parameters; a private marker (< = > ?) makes the sequence unknown.
struct Parameters {
  int count = 0;
  int values[2] = {1, 1};
  bool private_marker = false;
};

Parameters parse_parameters(Bytes parameter_bytes) {
  Parameters parsed;
  if (parameter_bytes.empty()) return parsed;
  if (parameter_bytes[0] >= '<') parsed.private_marker = true;
  int value = 0;
  bool digits = false;
  int index = 0;
  auto store = [&] {
    if (index < 2 && digits) parsed.values[index] = value;
    ++index;
    value = 0;
    digits = false;
  };
  for (const unsigned char byte : parameter_bytes) {
    if (byte >= '0' && byte <= '9') {
      if (value < 10000) value = value * 10 + (byte - '0');
      digits = true;
    } else {
      store();
    }
  }
  store();
  parsed.count = index;
  return parsed;
}

// A complete control sequence: parameters, intermediate bytes and its final byte.
KeyName control_sequence_key(Bytes parameter_bytes, bool has_intermediates, unsigned char final_byte) {
  const Parameters parameters = parse_parameters(parameter_bytes);
  if (parameters.private_marker || has_intermediates) return KeyName::no_effect;
  if (final_byte >= 'A' && final_byte <= 'Z') {
    // CSI 1;5D and the older CSI 5D both carry the modifier in the last parameter.  Any
    // other first number is a report (CSI line;column R is no Shift+F3).
    if (parameters.count >= 2 && parameters.values[0] != 1) return KeyName::no_effect;
    const int modifier = parameters.count >= 2 ? parameters.values[1] : parameters.count == 1 ? parameters.values[0] : no_modifier;
    return modifier <= largest_modifier ? pad_key(pad_of_letter(final_byte), modifier) : KeyName::no_effect;
  }
  // rxvt ends the same numbers with ^ for Ctrl, $ for Shift and @ for both.
  int modifier = parameters.values[1];
  switch (final_byte) {
    case '~': break;
    case '^': modifier = ctrl_modifier; break;
    case '$': modifier = shift_modifier; break;
    case '@': modifier = ctrl_shift_modifier; break;
    default: return KeyName::no_effect;
  }
  const NumberedKey numbered = pad_of_number(parameters.values[0]);
  if (numbered.shifted_function) return KeyName::bell;
  return pad_key(numbered.pad, modifier);
}

// ESC [ parameters intermediates final.
DecodedKey decode_control_sequence(Bytes bytes, bool more_may_follow) {
  constexpr std::size_t body = 2;
  if (bytes.size() == body) return more_may_follow ? need_more : key(KeyName::no_effect, body);  // Alt+[
  // The Linux console sends F1 to F5 as ESC [ [ A to ESC [ [ E.
  if (bytes[body] == '[') {
    if (bytes.size() == body + 1) return more_may_follow ? need_more : key(KeyName::no_effect, body + 1);
    const unsigned char last = bytes[body + 1];
    return key(KeyName::no_effect, last >= 0x40 && last <= 0x7e ? body + 2 : body + 1);
  }
  std::size_t at = body;
  while (at < bytes.size() && bytes[at] >= 0x30 && bytes[at] <= 0x3f) ++at;
  const std::size_t parameters_end = at;
  // rxvt ends its shifted keys with $, which is otherwise an intermediate byte.
  const bool rxvt_shifted = at < bytes.size() && bytes[at] == '$' && at > body && bytes[body] < '<';
  if (rxvt_shifted) return key(control_sequence_key(bytes.subspan(body, at - body), false, '$'), at + 1);
  while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x2f) ++at;
  if (at == bytes.size()) return unfinished(bytes, more_may_follow);
  const unsigned char final_byte = bytes[at];
  // A byte that cannot stand in a sequence ends it unfinished; the byte itself is a key of its own.
  if (final_byte < 0x40 || final_byte > 0x7e) return key(KeyName::no_effect, at);
  return key(control_sequence_key(bytes.subspan(body, parameters_end - body), at > parameters_end, final_byte), at + 1);
}

// The application keypad's keys as SS3 letters: the characters they stand for.
char keypad_character(unsigned char final_byte) {
  constexpr std::string_view letters = "jklmnopqrstuvwxyX";
  constexpr std::string_view characters = "*+,-./0123456789=";
  const auto at = letters.find(static_cast<char>(final_byte));
  return at == std::string_view::npos ? '\0' : characters[at];
}

// ESC O final, with the modifier digits that old xterms put before the final byte.
DecodedKey decode_single_shift(Bytes bytes, bool more_may_follow) {
  constexpr std::size_t body = 2;
  if (bytes.size() == body) return more_may_follow ? need_more : key(KeyName::bell, body);  // Alt+O
  std::size_t at = body;
  while (at < bytes.size() && bytes[at] >= 0x30 && bytes[at] <= 0x3f) ++at;
  if (at == bytes.size()) return unfinished(bytes, more_may_follow);
  const unsigned char final_byte = bytes[at];
  if (final_byte < 0x40 || final_byte > 0x7e) return key(KeyName::no_effect, at);
  const std::size_t length = at + 1;
  switch (final_byte) {
    case 'd': return key(KeyName::word_left, length);  // rxvt's Ctrl+Left
    case 'c': return key(KeyName::word_right, length);
    case 'M': return key(KeyName::enter, length);  // the keypad's Enter
    default: break;
  }
  if (const char typed = keypad_character(final_byte); typed != '\0') {
    return key(character_key(static_cast<std::uint8_t>(typed)), length);
  }
  const Parameters parameters = parse_parameters(bytes.subspan(body, at - body));
  const int modifier = parameters.count >= 1 ? parameters.values[parameters.count >= 2 ? 1 : 0] : no_modifier;
  return key(pad_key(pad_of_letter(final_byte), modifier), length);
}

// ESC ] ... up to BEL or ESC \: a terminal's report, never a key.
DecodedKey decode_operating_system_command(Bytes bytes, bool more_may_follow) {
  for (std::size_t at = 2; at < bytes.size(); ++at) {
    if (bytes[at] == 7) return key(KeyName::no_effect, at + 1);
    if (bytes[at] == escape_byte && at + 1 < bytes.size() && bytes[at + 1] == '\\') return key(KeyName::no_effect, at + 2);
  }
  return unfinished(bytes, more_may_follow);
}

bool is_alt_bell_key(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-' ||
         byte == '=';
}

DecodedKey decode_utf8(Bytes bytes, bool more_may_follow);

DecodedKey decode_escape(Bytes bytes, bool more_may_follow) {
  if (bytes.size() == 1) return more_may_follow ? need_more : key(KeyName::escape, 1);
  const unsigned char next = bytes[1];
  switch (next) {
    case '[': return decode_control_sequence(bytes, more_may_follow);
    case 'O': return decode_single_shift(bytes, more_may_follow);
    case ']': return decode_operating_system_command(bytes, more_may_follow);
    default: break;
  }
  if (next == escape_byte) {
    // rxvt sends Alt with a cursor key as ESC and the key's own sequence; ESC ESC alone is
    // two presses of Esc.
    if (bytes.size() == 2) return more_may_follow ? need_more : key(KeyName::escape, 1);
    if (bytes[2] != '[' && bytes[2] != 'O') return key(KeyName::escape, 1);
    const DecodedKey inner = decode_escape(bytes.subspan(1), more_may_follow);
    if (inner.status == DecodedKey::Status::need_more) return need_more;
    return key(KeyName::no_effect, 1 + inner.length);
  }
  // A control key right after Esc is a key of its own: a break is never swallowed.
  if (next < 0x20) return key(KeyName::escape, 1);
  if (next >= 0x80) {
    const DecodedKey inner = decode_utf8(bytes.subspan(1), more_may_follow);
    if (inner.status == DecodedKey::Status::need_more) return need_more;
    return key(KeyName::no_effect, 1 + inner.length);
  }
  return key(is_alt_bell_key(next) ? KeyName::bell : KeyName::no_effect, 2);
}

// How many bytes a UTF-8 sequence with this lead byte has, and the range its second byte
// must lie in (which excludes overlong forms, surrogates and code points past U+10FFFF).
struct Utf8Lead {
  std::size_t length = 0;
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xbf;
};

Utf8Lead utf8_lead(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return {2};
  if (lead == 0xe0) return {3, 0xa0, 0xbf};
  if (lead == 0xed) return {3, 0x80, 0x9f};
  if (lead >= 0xe1 && lead <= 0xef) return {3};
  if (lead == 0xf0) return {4, 0x90, 0xbf};
  if (lead >= 0xf1 && lead <= 0xf3) return {4};
  if (lead == 0xf4) return {4, 0x80, 0x8f};
  return {};
}

Key key_for_code_point(char32_t code_point) {
  const auto code = cp437_code_for(code_point);
  if (!code) return {KeyName::bell};
  // A glyph of a control code is a character only where the code itself would be one.
  const Key typed = key_for_code(*code);
  return typed.name == KeyName::character ? typed : Key{KeyName::bell};
}

// A character typed as UTF-8.  Characters the display cannot show, and bytes that are no
// UTF-8, are refused with the bell; a broken sequence takes only its valid beginning.
DecodedKey decode_utf8(Bytes bytes, bool more_may_follow) {
  const Utf8Lead lead = utf8_lead(bytes[0]);
  if (lead.length == 0) return key(KeyName::bell, 1);
  char32_t code_point = bytes[0] & (0x7f >> lead.length);
  for (std::size_t at = 1; at < lead.length; ++at) {
    if (at == bytes.size()) return more_may_follow ? need_more : key(KeyName::bell, at);
    const unsigned char low = at == 1 ? lead.second_low : 0x80;
    const unsigned char high = at == 1 ? lead.second_high : 0xbf;
    if (bytes[at] < low || bytes[at] > high) return key(KeyName::bell, at);
    code_point = (code_point << 6) | (bytes[at] & 0x3f);
  }
  return key(key_for_code_point(code_point), lead.length);
}

}  // namespace

DecodedKey decode_key(std::span<const unsigned char> bytes, bool more_may_follow) {
  if (bytes.empty()) return need_more;
  const unsigned char first = bytes[0];
  if (first == escape_byte) {
    // A sequence is looked for in its longest length at most, so that one that runs on
    // is cut at the same byte however its bytes arrive.
    if (bytes.size() > longest_sequence) return decode_escape(bytes.first(longest_sequence), false);
    return decode_escape(bytes, more_may_follow);
  }
  // Many terminals send 127 for Backspace; Ctrl+2 (and Ctrl+Space) send 0.
  if (first == delete_byte) return key(KeyName::backspace, 1);
  if (first == 0) return key(KeyName::bell, 1);
  if (first < 0x80) return key(key_for_code(first), 1);
  return decode_utf8(bytes, more_may_follow);
}

}  // namespace zobrilla
