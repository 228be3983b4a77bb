// A key press as a terminal sends it: a character or a named key, with its modifiers.
#pragma once
#include <cstdint>

namespace zobrilla {

// The keys that send no character code of their own.
enum class NamedKey : std::uint8_t {
  up,
  down,
  left,
  right,
  home,
  end,
  begin,  // the keypad's middle key
  insert,
  del,
  page_up,
  page_down,
  backspace,  // the key that sends 127
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
};

constexpr int named_key_count = static_cast<int>(NamedKey::f12) + 1;

constexpr NamedKey function_key(int number) { return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + number - 1); }

// The modifier keys held with a press, as the bits of xterm's modifier parameter (which is
// one more than they).
struct Modifiers {
  static constexpr std::uint8_t shift = 1;
  static constexpr std::uint8_t alt = 2;
  static constexpr std::uint8_t ctrl = 4;
  static constexpr std::uint8_t meta = 8;
  static constexpr std::uint8_t all = 15;

  std::uint8_t held = 0;

  constexpr bool none() const { return held == 0; }
  constexpr bool only(std::uint8_t modifier) const { return held == modifier; }
  constexpr bool has(std::uint8_t modifier) const { return (held & modifier) != 0; }

  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// What the terminal's keyboard sent, told as the terminal means it: which key, with which
// modifiers.  What a program does with it is the program's business.
struct KeyPress {
  enum class Kind : std::uint8_t {
    character,  // `code`: a control code (0 to 31), or a character as a Unicode code point
    named,      // `key`
    no_key,     // a terminal's report, or a control sequence that names no key
    malformed,  // bytes that are no UTF-8
  };

  Kind kind = Kind::no_key;
  char32_t code = 0;
  NamedKey key = NamedKey::up;
  Modifiers modifiers;

  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

constexpr KeyPress character_press(char32_t code, Modifiers modifiers = {}) {
  return {KeyPress::Kind::character, code, NamedKey::up, modifiers};
}
constexpr KeyPress named_press(NamedKey key, Modifiers modifiers = {}) {
  return {KeyPress::Kind::named, 0, key, modifiers};
}
constexpr KeyPress no_key_press() { return {}; }
constexpr KeyPress malformed_press(Modifiers modifiers = {}) {
  return {KeyPress::Kind::malformed, 0, NamedKey::up, modifiers};
}

// The same press with Alt held as well (the terminal sent Esc before it).
constexpr KeyPress with_alt(KeyPress press) {
  if (press.kind == KeyPress::Kind::no_key) return press;
  press.modifiers.held |= Modifiers::alt;
  return press;
}

}  // namespace zobrilla
