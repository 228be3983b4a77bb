/*
 * Looks up what a control code does as a key, after handling the codes that the table does not
 * decide.
 */
#include "console/keys.hpp"

#include <array>

namespace zobrilla {
namespace {

constexpr std::array<KeyName, 32> control_code_keys = [] {
  std::array<KeyName, 32> keys{};
  keys.fill(KeyName::character);  // Ctrl+A, D, O, P, Q, S, V, W, X, Y, Z stay characters
  keys[2] = KeyName::word_left;
  keys[3] = KeyName::break_key;
  keys[5] = KeyName::erase_to_end;
  keys[6] = KeyName::word_right;
  keys[7] = KeyName::bell;
  keys[8] = KeyName::backspace;
  keys[9] = KeyName::tab;
  keys[10] = KeyName::line_feed;
  keys[11] = KeyName::home;
  keys[12] = KeyName::bell;
  keys[13] = KeyName::enter;
  keys[14] = KeyName::end;
  keys[18] = KeyName::insert;
  keys[20] = KeyName::key_line;
  keys[21] = KeyName::escape;
  keys[27] = KeyName::escape;
  keys[28] = KeyName::right;
  keys[29] = KeyName::left;
  keys[30] = KeyName::bell;
  keys[31] = KeyName::bell;
  return keys;
}();

constexpr std::uint8_t character_for_zero_byte = 254;

}  // namespace

Key control_code_key(std::uint8_t code) {
  // Must come before the lookup, where entry 0 would give a character with code 0.
  if (code == 0) return character_key(character_for_zero_byte);
  if (code >= control_code_keys.size()) return character_key(code);
  const KeyName name = control_code_keys[code];
  // Only characters keep their code: 1 gives {character, 1}, but 13 gives {enter, 0}, which equals
  // a Key made from the name alone.
  return {name, name == KeyName::character ? code : std::uint8_t{0}};
}

}  // namespace zobrilla
