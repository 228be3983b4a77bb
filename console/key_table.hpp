// The line editor's key table: what each control code, character and key press does.
#pragma once
#include <array>
#include <cstdint>

#include "console/keys.hpp"
#include "platform/key_press.hpp"

namespace zobrilla {

// The line editor's key table: what each control code and each key press does.

// What each control code, 0 to 31, does.
inline constexpr std::array<KeyAction, 32> control_code_keys = [] {
  std::array<KeyAction, 32> keys{};
  keys.fill(KeyAction::character);  // Ctrl+A, D, O, P, Q, S, V, W, X, Y, Z stay characters
  keys[2] = KeyAction::word_left;
  keys[3] = KeyAction::break_run;
  keys[5] = KeyAction::erase_to_end;
  keys[6] = KeyAction::word_right;
  keys[7] = KeyAction::ring_bell;
  keys[8] = KeyAction::delete_back;
  keys[9] = KeyAction::tab;
  keys[10] = KeyAction::insert_mode_off;
  keys[11] = KeyAction::move_home;
  keys[12] = KeyAction::ring_bell;
  keys[13] = KeyAction::accept_line;
  keys[14] = KeyAction::move_end;
  keys[18] = KeyAction::switch_insert_mode;
  keys[20] = KeyAction::switch_key_line;
  keys[21] = KeyAction::erase_line;
  keys[27] = KeyAction::erase_line;
  keys[28] = KeyAction::move_right;
  keys[29] = KeyAction::move_left;
  keys[30] = KeyAction::ring_bell;
  keys[31] = KeyAction::ring_bell;
  return keys;
}();

// A redirected input's 0 byte, and the code 0 of the key table, is this character.
inline constexpr std::uint8_t character_for_zero_byte = 254;

// The key of a control code, 0 to 31.
inline Key control_code_key(std::uint8_t code) {
  if (code == 0) return character_key(character_for_zero_byte);
  if (code >= control_code_keys.size()) return character_key(code);
  const KeyAction name = control_code_keys[code];
  return {name, name == KeyAction::character ? code : std::uint8_t{0}};
}

// Every code from 32 up is a character.
inline constexpr bool is_character_code(std::uint8_t code) { return code >= 32; }

// The key that a control code or character code stands for, as the key table gives it.
// This is also how a byte of a redirected standard input is taken.
inline Key key_for_code(std::uint8_t code) { return is_character_code(code) ? character_key(code) : control_code_key(code); }

// The key of a press on the terminal's keyboard.  A typed Unicode character is the 8-bit
// character that the display shows with its glyph, when there is one.
Key key_for_press(const KeyPress& press);

}  // namespace zobrilla
