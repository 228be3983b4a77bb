// The keys as the line editor takes them: what each key does, and a character's code.
#pragma once
#include <cstdint>

namespace zobrilla {

// What a key does to the line being edited; the key table gives each key its action.
enum class KeyAction : std::uint8_t {
  character,            // puts in its character
  accept_line,          // Enter
  delete_back,          // Backspace, Ctrl+H
  delete_at_position,   // Del
  move_left,            // Left arrow, Ctrl+]
  move_right,           // Right arrow, Ctrl+backslash: at the end of the text, a blank
  move_home,            // Home, Ctrl+K
  move_end,             // End, Ctrl+N
  word_left,            // Ctrl+Left, Ctrl+B
  word_right,           // Ctrl+Right, Ctrl+F
  erase_line,           // Esc, Ctrl+U: the whole text
  erase_to_end,         // Ctrl+End, Ctrl+E
  switch_insert_mode,   // Ins, Ctrl+R
  tab,                  // Tab: blanks up to the next tab stop
  insert_mode_off,      // Ctrl+J (a line feed): nothing else
  break_run,            // Ctrl+C, Ctrl+Break
  switch_key_line,      // Ctrl+T: the function-key line
  ring_bell,            // keys that only sound the bell
  nothing,              // F1 to F12, and key combinations without a meaning: no bell
  end_of_input,         // not a key: a redirected standard input has ended
};

struct Key {
  KeyAction action = KeyAction::nothing;
  std::uint8_t code = 0;  // the character's code, for KeyAction::character

  friend bool operator==(const Key&, const Key&) = default;
};

constexpr Key character_key(std::uint8_t code) { return {KeyAction::character, code}; }

}  // namespace zobrilla
