#pragma once
#include <cstdint>

namespace zobrilla {

// The keys of the line editor.  A character key carries its 8-bit code.
enum class KeyName : std::uint8_t {
  character,
  enter,
  backspace,
  del,
  left,
  right,
  home,
  end,
  word_left,
  word_right,
  escape,        // erases the whole text (Esc, Ctrl+U)
  erase_to_end,  // Ctrl+End, Ctrl+E
  insert,        // switches insert mode
  tab,
  line_feed,     // Ctrl+J: nothing, but insert mode goes off
  break_key,     // Ctrl+C, Ctrl+Break
  key_line,      // Ctrl+T: the function-key line
  bell,          // keys that only sound the bell
  no_effect,     // F1 to F12, and key combinations without a meaning: nothing, no bell
  end_of_input,  // not a key: a redirected standard input has ended
};

struct Key {
  KeyName name = KeyName::no_effect;
  std::uint8_t code = 0;  // the character's code, for KeyName::character

  friend bool operator==(const Key&, const Key&) = default;
};

constexpr Key character_key(std::uint8_t code) { return {KeyName::character, code}; }

}  // namespace zobrilla
