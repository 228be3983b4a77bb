// The key table for the terminal's key presses: what each press does in the line editor.
#include "console/key_table.hpp"

#include <array>

#include "platform/glyphs.hpp"

namespace zobrilla {
namespace {

constexpr std::uint8_t break_code = 3;

// What a key without a code of its own does alone, with Ctrl alone, and with any other
// modifiers held.
struct NamedKeyEffects {
  KeyAction alone = KeyAction::nothing;
  KeyAction with_ctrl = KeyAction::nothing;
  KeyAction otherwise = KeyAction::nothing;
};

constexpr std::array<NamedKeyEffects, named_key_count> named_key_effects = [] {
  std::array<NamedKeyEffects, named_key_count> effects{};
  const auto set = [&effects](NamedKey key, NamedKeyEffects effect) { effects[static_cast<std::size_t>(key)] = effect; };
  set(NamedKey::up, {KeyAction::ring_bell});
  set(NamedKey::down, {KeyAction::ring_bell});
  set(NamedKey::left, {KeyAction::move_left, KeyAction::word_left});
  set(NamedKey::right, {KeyAction::move_right, KeyAction::word_right});
  set(NamedKey::home, {KeyAction::move_home, KeyAction::ring_bell});
  set(NamedKey::end, {KeyAction::move_end, KeyAction::erase_to_end});
  set(NamedKey::insert, {KeyAction::switch_insert_mode});
  set(NamedKey::del, {KeyAction::delete_at_position});
  set(NamedKey::page_up, {KeyAction::ring_bell, KeyAction::ring_bell});
  set(NamedKey::page_down, {KeyAction::ring_bell, KeyAction::ring_bell});
  set(NamedKey::backspace, {KeyAction::delete_back});
  // F1 to F12 alone do nothing; with Shift, Ctrl or Alt they sound the bell.
  for (int number = 1; number <= 12; ++number) {
    set(function_key(number), {KeyAction::nothing, KeyAction::ring_bell, KeyAction::ring_bell});
  }
  return effects;
}();

Key named_press_key(NamedKey key, Modifiers modifiers) {
  const NamedKeyEffects& effects = named_key_effects[static_cast<std::size_t>(key)];
  if (modifiers.none()) return {effects.alone};
  return {modifiers.only(Modifiers::ctrl) ? effects.with_ctrl : effects.otherwise};
}

// A character typed alone.  Ctrl+2 and Ctrl+Space send the code 0 (a redirected input's
// 0 byte is another matter); a glyph of a control code is a character only where the code
// itself would be one.
Key typed_character_key(char32_t code) {
  if (code == 0) return {KeyAction::ring_bell};
  if (code < 0x80) return key_for_code(static_cast<std::uint8_t>(code));
  const auto shown = cp437_code_for(code);
  if (!shown) return {KeyAction::ring_bell};
  const Key typed = key_for_code(*shown);
  return typed.action == KeyAction::character ? typed : Key{KeyAction::ring_bell};
}

bool rings_with_alt(char32_t code) {
  return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == '-' ||
         code == '=';
}

// A character or control code with modifiers held: Alt+Enter, Alt+Tab, Ctrl+Alt+A and the
// like are key combinations without a meaning.  Ctrl+C breaks whatever is held with it.
Key modified_character_key(char32_t code, Modifiers modifiers) {
  if (code == break_code) return {KeyAction::break_run};
  if (code == '\t' && modifiers.has(Modifiers::shift)) return {KeyAction::ring_bell};
  if (modifiers.only(Modifiers::alt) && rings_with_alt(code)) return {KeyAction::ring_bell};
  return {KeyAction::nothing};
}

}  // namespace

Key key_for_press(const KeyPress& press) {
  switch (press.kind) {
    case KeyPress::Kind::character:
      return press.modifiers.none() ? typed_character_key(press.code) : modified_character_key(press.code, press.modifiers);
    case KeyPress::Kind::named: return named_press_key(press.key, press.modifiers);
    // Bytes that are no UTF-8 are refused with the bell; after Esc they are Alt with something.
    case KeyPress::Kind::malformed: return {press.modifiers.none() ? KeyAction::ring_bell : KeyAction::nothing};
    case KeyPress::Kind::no_key: break;
  }
  return {KeyAction::nothing};
}

}  // namespace zobrilla
