#pragma once
#include <cstdint>

#include "console/keys.hpp"
#include "platform/key_press.hpp"

namespace zobrilla {

// The line editor's key table: what each control code and each key press does.

// The key of a control code, 0 to 31.
Key control_code_key(std::uint8_t code);

// The key that a control code or character code stands for, as the key table gives it.
// This is also how a byte of a redirected standard input is taken (0 is the character 254).
// Taken for every byte of a redirected input: the characters go the short way.
inline Key key_for_code(std::uint8_t code) { return code >= 32 ? character_key(code) : control_code_key(code); }

// The key of a press on the terminal's keyboard.  A typed Unicode character is the 8-bit
// character that the display shows with its glyph, when there is one.
Key key_for_press(const KeyPress& press);

}  // namespace zobrilla
