// The key decoder: a state machine over the bytes a terminal sends for its keys.
#include "platform/key_decoder.hpp"

#include <optional>
#include <string_view>

#include "platform/utf8_decoding.hpp"

namespace zobrilla {
namespace {

using Bytes = std::span<const unsigned char>;

constexpr unsigned char escape_byte = 0x1b;
constexpr unsigned char delete_byte = 127;
constexpr unsigned char bell_byte = 7;
// The 8-bit forms of ESC [ , ESC O , ESC ] , ESC P , ESC X , ESC ^ , ESC _ and ESC \.
constexpr unsigned char c1_control_sequence = 0x9b;
constexpr unsigned char c1_single_shift = 0x8f;
constexpr unsigned char c1_command_string = 0x9d;
constexpr unsigned char c1_device_control = 0x90;
constexpr unsigned char c1_start_of_string = 0x98;
constexpr unsigned char c1_privacy_message = 0x9e;
constexpr unsigned char c1_application_command = 0x9f;
constexpr unsigned char c1_string_terminator = 0x9c;

DecodedPress pressed(KeyPress press, std::size_t length) { return {DecodedPress::Status::press, press, length}; }
DecodedPress no_key(std::size_t length) { return pressed(no_key_press(), length); }
constexpr DecodedPress need_more{DecodedPress::Status::need_more, {}, 0};

// Unfinished input: wait for more while it may come, else take what is there as no key.
DecodedPress unfinished(Bytes bytes, bool more_may_follow) { return more_may_follow ? need_more : no_key(bytes.size()); }

constexpr bool is_parameter_byte(unsigned char byte) { return byte >= 0x30 && byte <= 0x3f; }
constexpr bool is_intermediate_byte(unsigned char byte) { return byte >= 0x20 && byte <= 0x2f; }
constexpr bool is_final_byte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }

// A byte that stands for itself: 127 is what terminals send for Backspace.
KeyPress press_of_byte(unsigned char byte) {
  return byte == delete_byte ? named_press(NamedKey::backspace) : character_press(byte);
}

// xterm's modifier parameter is one more than the modifier bits; outside its range the
// sequence names no key.
std::optional<Modifiers> modifiers_of(int parameter) {
  if (parameter < 1 || parameter > Modifiers::all + 1) return std::nullopt;
  return Modifiers{static_cast<std::uint8_t>(parameter - 1)};
}

KeyPress held_with(std::optional<KeyPress> key, int modifier_parameter) {
  const std::optional<Modifiers> modifiers = modifiers_of(modifier_parameter);
  if (!key || !modifiers) return no_key_press();
  key->modifiers.held |= modifiers->held;
  return *key;
}

constexpr int no_modifier = 1;
constexpr int shift_modifier = 1 + Modifiers::shift;
constexpr int ctrl_modifier = 1 + Modifiers::ctrl;
constexpr int ctrl_shift_modifier = 1 + Modifiers::ctrl + Modifiers::shift;

// The keys that end CSI and SS3 sequences in a capital letter.
std::optional<KeyPress> key_of_letter(unsigned char final_byte) {
  switch (final_byte) {
    case 'A': return named_press(NamedKey::up);
    case 'B': return named_press(NamedKey::down);
    case 'C': return named_press(NamedKey::right);
    case 'D': return named_press(NamedKey::left);
    case 'H': return named_press(NamedKey::home);
    case 'F': return named_press(NamedKey::end);
    case 'E': return named_press(NamedKey::begin);
    case 'P': case 'Q': case 'R': case 'S': return named_press(function_key(final_byte - 'P' + 1));
    case 'Z': return character_press('\t', {Modifiers::shift});
    default: return std::nullopt;
  }
}

// rxvt's arrows, with Shift as CSI a to d and with Ctrl as SS3 a to d.
std::optional<KeyPress> rxvt_arrow(unsigned char final_byte, std::uint8_t modifier) {
  constexpr NamedKey arrows[] = {NamedKey::up, NamedKey::down, NamedKey::right, NamedKey::left};
  if (final_byte < 'a' || final_byte > 'd') return std::nullopt;
  return named_press(arrows[final_byte - 'a'], {modifier});
}

// The keys sent as CSI number ~ (VT220 style).  rxvt sends Shift+F3 to Shift+F10 as the
// numbers of F13 to F20.
std::optional<KeyPress> key_of_number(int number) {
  switch (number) {
    case 1: case 7: return named_press(NamedKey::home);
    case 4: case 8: return named_press(NamedKey::end);
    case 2: return named_press(NamedKey::insert);
    case 3: return named_press(NamedKey::del);
    case 5: return named_press(NamedKey::page_up);
    case 6: return named_press(NamedKey::page_down);
    case 11: case 12: case 13: case 14: case 15: return named_press(function_key(number - 10));
    case 17: case 18: case 19: case 20: case 21: return named_press(function_key(number - 11));
    case 23: case 24: return named_press(function_key(number - 12));
    case 25: case 26: return named_press(function_key(number - 22), {Modifiers::shift});
    case 28: case 29: return named_press(function_key(number - 23), {Modifiers::shift});
    case 31: case 32: case 33: case 34: return named_press(function_key(number - 24), {Modifiers::shift});
    default: return std::nullopt;
  }
}

// Up to two numeric parameters; a private marker (< = > ?) makes the sequence a report.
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

KeyPress letter_sequence_press(const Parameters& parameters, unsigned char final_byte) {
  // CSI 1;5D and the older CSI 5D both carry the modifier in the last parameter.  Any
  // other first number is a report (CSI line;column R is no Shift+F3).
  if (parameters.count >= 2 && parameters.values[0] != 1) return no_key_press();
  const int modifier = parameters.count >= 1 ? parameters.values[parameters.count >= 2 ? 1 : 0] : no_modifier;
  return held_with(key_of_letter(final_byte), modifier);
}

KeyPress numbered_sequence_press(const Parameters& parameters, unsigned char final_byte) {
  // rxvt ends the same numbers with ^ for Ctrl, $ for Shift and @ for both.
  int modifier = parameters.values[1];
  switch (final_byte) {
    case '~': break;
    case '^': modifier = ctrl_modifier; break;
    case '$': modifier = shift_modifier; break;
    case '@': modifier = ctrl_shift_modifier; break;
    default: return no_key_press();
  }
  return held_with(key_of_number(parameters.values[0]), modifier);
}

// A complete control sequence: parameters, intermediate bytes and its final byte.
KeyPress control_sequence_press(Bytes parameter_bytes, bool has_intermediates, unsigned char final_byte) {
  const Parameters parameters = parse_parameters(parameter_bytes);
  if (parameters.private_marker || has_intermediates) return no_key_press();
  if (final_byte >= 'A' && final_byte <= 'Z') return letter_sequence_press(parameters, final_byte);
  if (parameters.count == 0) {
    if (const auto arrow = rxvt_arrow(final_byte, Modifiers::shift)) return *arrow;
  }
  return numbered_sequence_press(parameters, final_byte);
}

// The Linux console sends F1 to F5 as ESC [ [ A to ESC [ [ E.
DecodedPress decode_linux_function_key(Bytes bytes, std::size_t at, bool more_may_follow) {
  if (at == bytes.size()) return unfinished(bytes, more_may_follow);
  const unsigned char last = bytes[at];
  if (last >= 'A' && last <= 'E') return pressed(named_press(function_key(last - 'A' + 1)), at + 1);
  return no_key(is_final_byte(last) ? at + 1 : at);
}

// An old-style (X10) mouse report: CSI M and three bytes of any value from 32 up.
DecodedPress decode_mouse_report(Bytes bytes, std::size_t from, bool more_may_follow) {
  constexpr std::size_t report_bytes = 3;
  for (std::size_t at = from; at < from + report_bytes; ++at) {
    if (at == bytes.size()) return unfinished(bytes, more_may_follow);
    // A control code cannot stand in the report: it cuts it short and is a key of its own.
    if (bytes[at] < 0x20) return no_key(at);
  }
  return no_key(from + report_bytes);
}

// CSI parameters intermediates final, the body from `body` on.
DecodedPress decode_control_sequence(Bytes bytes, std::size_t body, bool more_may_follow) {
  if (bytes[body] == '[') return decode_linux_function_key(bytes, body + 1, more_may_follow);
  if (bytes[body] == 'M') return decode_mouse_report(bytes, body + 1, more_may_follow);
  std::size_t at = body;
  while (at < bytes.size() && is_parameter_byte(bytes[at])) ++at;
  const std::size_t parameters_end = at;
  // rxvt ends its shifted keys with $, which is otherwise an intermediate byte.
  const bool rxvt_shifted = at < bytes.size() && bytes[at] == '$' && at > body && bytes[body] < '<';
  if (rxvt_shifted) return pressed(control_sequence_press(bytes.subspan(body, at - body), false, '$'), at + 1);
  while (at < bytes.size() && is_intermediate_byte(bytes[at])) ++at;
  if (at == bytes.size()) return unfinished(bytes, more_may_follow);
  const unsigned char final_byte = bytes[at];
  // A byte that cannot stand in a sequence ends it unfinished; the byte itself is a key of its own.
  if (!is_final_byte(final_byte)) return no_key(at);
  const Bytes parameters = bytes.subspan(body, parameters_end - body);
  return pressed(control_sequence_press(parameters, at > parameters_end, final_byte), at + 1);
}

// The application keypad's keys as SS3 letters: the characters they stand for.
std::optional<KeyPress> keypad_key(unsigned char final_byte) {
  constexpr std::string_view letters = "jklmnopqrstuvwxyXM";
  constexpr std::string_view characters = "*+,-./0123456789=\r";
  const auto at = letters.find(static_cast<char>(final_byte));
  if (at == std::string_view::npos) return std::nullopt;
  return character_press(static_cast<unsigned char>(characters[at]));
}

// SS3 final, with the modifier digits that old xterms put before the final byte of a
// function key.  The keypad's keys and rxvt's Ctrl+arrows are themselves whatever digits
// come before them.
DecodedPress decode_single_shift(Bytes bytes, std::size_t body, bool more_may_follow) {
  std::size_t at = body;
  while (at < bytes.size() && is_parameter_byte(bytes[at])) ++at;
  if (at == bytes.size()) return unfinished(bytes, more_may_follow);
  const unsigned char final_byte = bytes[at];
  if (!is_final_byte(final_byte)) return no_key(at);
  const std::size_t length = at + 1;
  if (const auto key = keypad_key(final_byte)) return pressed(*key, length);
  if (const auto arrow = rxvt_arrow(final_byte, Modifiers::ctrl)) return pressed(*arrow, length);
  const Parameters parameters = parse_parameters(bytes.subspan(body, at - body));
  const int modifier = parameters.count >= 1 ? parameters.values[parameters.count >= 2 ? 1 : 0] : no_modifier;
  return pressed(held_with(key_of_letter(final_byte), modifier), length);
}

// Where a string's bytes from `from` on stop: after its terminator, or before a control
// code or an Esc that begins no terminator, which cut a broken string short and are keys of
// their own, so that such a string never swallows Enter, a break or an arrow key.  At the end
// of the bytes the string has not ended while more may follow; an Esc there is left out, as
// the possible start of ESC \.
SkippedRest scan_string(Bytes bytes, std::size_t from, RunOn ends, bool more_may_follow) {
  for (std::size_t at = from; at < bytes.size(); ++at) {
    const unsigned char byte = bytes[at];
    if ((ends.bell_ends && byte == bell_byte) || (ends.eight_bit && byte == c1_string_terminator)) return {true, at + 1};
    if (byte == escape_byte) {
      if (at + 1 == bytes.size()) return {!more_may_follow, at};
      return {true, bytes[at + 1] == '\\' ? at + 2 : at};
    }
    if (byte < 0x20 || byte == delete_byte) return {true, at};
  }
  return {!more_may_follow, bytes.size()};
}

// OSC, DCS, SOS, PM and APC: a terminal's report up to its terminator, never a key.
DecodedPress decode_control_string(Bytes bytes, std::size_t body, RunOn ends, bool more_may_follow) {
  const SkippedRest scanned = scan_string(bytes, body, ends, more_may_follow);
  return scanned.ended ? no_key(scanned.length) : need_more;
}

// The rest of a control sequence: parameter and intermediate bytes up to its final byte.
SkippedRest skip_control_sequence(Bytes bytes, bool more_may_follow) {
  std::size_t at = 0;
  while (at < bytes.size() && (is_parameter_byte(bytes[at]) || is_intermediate_byte(bytes[at]))) ++at;
  if (at == bytes.size()) return {!more_may_follow, at};
  return {true, is_final_byte(bytes[at]) ? at + 1 : at};
}

enum class Introduced { nothing, control_sequence, single_shift, command_string, control_string };

Introduced introduced_after_escape(unsigned char second) {
  switch (second) {
    case '[': return Introduced::control_sequence;
    case 'O': return Introduced::single_shift;
    case ']': return Introduced::command_string;
    case 'P': case 'X': case '^': case '_': return Introduced::control_string;
    default: return Introduced::nothing;
  }
}

Introduced introduced_in_eight_bits(unsigned char first) {
  switch (first) {
    case c1_control_sequence: return Introduced::control_sequence;
    case c1_single_shift: return Introduced::single_shift;
    case c1_command_string: return Introduced::command_string;
    case c1_device_control: case c1_start_of_string: case c1_privacy_message: case c1_application_command:
      return Introduced::control_string;
    default: return Introduced::nothing;
  }
}

// What ends a string besides ESC \: BEL for OSC, as xterm answers with either; the 8-bit
// terminator for a string begun in 8 bits.
constexpr RunOn string_ends(bool bell_ends, bool eight_bit) { return {RunOn::Kind::control_string, bell_ends, eight_bit}; }

DecodedPress decode_introduced(Introduced kind, Bytes bytes, std::size_t body, bool eight_bit, bool more_may_follow) {
  if (bytes.size() == body) return unfinished(bytes, more_may_follow);
  switch (kind) {
    case Introduced::control_sequence: return decode_control_sequence(bytes, body, more_may_follow);
    case Introduced::single_shift: return decode_single_shift(bytes, body, more_may_follow);
    case Introduced::command_string: return decode_control_string(bytes, body, string_ends(true, eight_bit), more_may_follow);
    case Introduced::control_string: return decode_control_string(bytes, body, string_ends(false, eight_bit), more_may_follow);
    case Introduced::nothing: break;
  }
  return no_key(body);
}

// The press that follows an Esc, with Alt held as well; the Esc is one more byte.
DecodedPress alt_with(const DecodedPress& after_escape) {
  if (after_escape.status == DecodedPress::Status::need_more) return need_more;
  return pressed(with_alt(after_escape.press), 1 + after_escape.length);
}

DecodedPress decode_escape(Bytes bytes, bool more_may_follow);

// rxvt sends Alt with a key of the cursor pad or a function key as Esc and the key's own
// sequence; ESC ESC before anything else is two presses of Esc.
DecodedPress decode_double_escape(Bytes bytes, bool more_may_follow) {
  const KeyPress escape = character_press(escape_byte);
  if (bytes.size() == 2) return more_may_follow ? need_more : pressed(escape, 1);
  if (bytes[2] != '[' && bytes[2] != 'O') return pressed(escape, 1);
  return alt_with(decode_escape(bytes.subspan(1), more_may_follow));
}

DecodedPress decode_escape(Bytes bytes, bool more_may_follow) {
  if (bytes.size() == 1) return more_may_follow ? need_more : pressed(character_press(escape_byte), 1);
  const unsigned char next = bytes[1];
  if (next == escape_byte) return decode_double_escape(bytes, more_may_follow);
  if (const Introduced kind = introduced_after_escape(next); kind != Introduced::nothing) {
    // With nothing after it, the introducer is its key held with Alt (ESC O: Alt+O).
    if (bytes.size() == 2) return more_may_follow ? need_more : pressed(character_press(next, {Modifiers::alt}), 2);
    return decode_introduced(kind, bytes, 2, false, more_may_follow);
  }
  // Any other key right after Esc is that key with Alt held (ESC CR: Alt+Enter).
  if (next >= 0x80) return alt_with(decode_utf8_character(bytes.subspan(1), more_may_follow));
  return pressed(with_alt(press_of_byte(next)), 2);
}

// The first press of bytes that are shorter than the longest sequence.
DecodedPress decode_first(Bytes bytes, bool more_may_follow) {
  const unsigned char first = bytes[0];
  if (first == escape_byte) return decode_escape(bytes, more_may_follow);
  if (const Introduced kind = introduced_in_eight_bits(first); kind != Introduced::nothing) {
    return decode_introduced(kind, bytes, 1, true, more_may_follow);
  }
  if (first < 0x80) return pressed(press_of_byte(first), 1);
  return decode_utf8_character(bytes, more_may_follow);
}

// The longest sequence's length of bytes that begin a control sequence or string (after
// rxvt's Esc for Alt, maybe) and have not ended: the sequence runs on.
DecodedPress running_on(Bytes bytes) {
  const std::size_t start = bytes[0] == escape_byte && bytes[1] == escape_byte ? 1 : 0;
  const bool eight_bit = bytes[start] != escape_byte;
  const Introduced kind = eight_bit ? introduced_in_eight_bits(bytes[start]) : introduced_after_escape(bytes[start + 1]);
  switch (kind) {
    case Introduced::control_sequence:
    case Introduced::single_shift:
      return {DecodedPress::Status::runs_on, no_key_press(), bytes.size(), {RunOn::Kind::control_sequence}};
    case Introduced::command_string:
    case Introduced::control_string: {
      // An Esc at the end may begin the terminator: it is left to the rest.
      const std::size_t length = bytes.back() == escape_byte ? bytes.size() - 1 : bytes.size();
      const RunOn ends = string_ends(kind == Introduced::command_string, eight_bit);
      return {DecodedPress::Status::runs_on, no_key_press(), length, ends};
    }
    case Introduced::nothing: break;
  }
  return no_key(bytes.size());
}

}  // namespace

DecodedPress decode_key_press(std::span<const unsigned char> bytes, bool more_may_follow) {
  if (bytes.empty()) return need_more;
  if (bytes.size() < longest_sequence) return decode_first(bytes, more_may_follow);
  // Looked at in its longest length at most, a sequence that runs on is decided at the same
  // byte however its bytes arrive.
  const Bytes looked_at = bytes.first(longest_sequence);
  const DecodedPress decoded = decode_first(looked_at, true);
  return decoded.status == DecodedPress::Status::press ? decoded : running_on(looked_at);
}

SkippedRest skip_rest(RunOn rest, std::span<const unsigned char> bytes, bool more_may_follow) {
  if (rest.kind == RunOn::Kind::control_sequence) return skip_control_sequence(bytes, more_may_follow);
  return scan_string(bytes, 0, rest, more_may_follow);
}

}  // namespace zobrilla
