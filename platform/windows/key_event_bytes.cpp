// The keys of the console in the byte sequences of a VT terminal's keyboard.
#include "platform/windows/key_event_bytes.hpp"

namespace zobrilla {
namespace {

constexpr unsigned char escape = 27;
constexpr unsigned char delete_byte = 127;
constexpr unsigned char control_h = 8;

struct Held {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;

  // xterm's modifier parameter: 1 plus the bits of Shift (1), Alt (2) and Ctrl (4).
  int parameter() const { return 1 + (shift ? 1 : 0) + (alt ? 2 : 0) + (ctrl ? 4 : 0); }
  bool any() const { return shift || alt || ctrl; }
};

Held held_in(DWORD state) {
  return {.shift = (state & SHIFT_PRESSED) != 0,
          .alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0,
          .ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0};
}

PressBytes byte(unsigned char code) {
  const char as_char = static_cast<char>(code);
  return PressBytes().put(std::string_view(&as_char, 1));
}

// CSI final, or CSI 1 ; m final with modifiers held.
PressBytes letter_sequence(char final_byte, Held held) {
  PressBytes bytes;
  bytes.put(vt::csi);
  if (held.any()) bytes.put("1;").number(held.parameter());
  return bytes.put(std::string_view(&final_byte, 1));
}

// CSI n ~, or CSI n ; m ~ with modifiers held.
PressBytes tilde_sequence(int number, Held held) {
  PressBytes bytes;
  bytes.put(vt::csi).number(number);
  if (held.any()) bytes.put(";").number(held.parameter());
  return bytes.put("~");
}

// SS3 final alone, CSI 1 ; m final with modifiers held.
PressBytes keypad_sequence(char final_byte, Held held) {
  if (held.any()) return letter_sequence(final_byte, held);
  return PressBytes().put("\x1bO").put(std::string_view(&final_byte, 1));
}

// The keys without a character of their own; empty for any other.
PressBytes named_key_bytes(WORD key, Held held) {
  switch (key) {
    case VK_UP: return letter_sequence('A', held);
    case VK_DOWN: return letter_sequence('B', held);
    case VK_RIGHT: return letter_sequence('C', held);
    case VK_LEFT: return letter_sequence('D', held);
    case VK_CLEAR: return letter_sequence('E', held);  // the keypad's middle key
    case VK_HOME: return letter_sequence('H', held);
    case VK_END: return letter_sequence('F', held);
    case VK_INSERT: return tilde_sequence(2, held);
    case VK_DELETE: return tilde_sequence(3, held);
    case VK_PRIOR: return tilde_sequence(5, held);
    case VK_NEXT: return tilde_sequence(6, held);
    default: break;
  }
  if (key >= VK_F1 && key <= VK_F4) return keypad_sequence(static_cast<char>('P' + (key - VK_F1)), held);
  // F5 to F12 as xterm numbers them, with the gaps of the VT220's keyboard.
  constexpr int numbers[] = {15, 17, 18, 19, 20, 21, 23, 24};
  if (key >= VK_F5 && key <= VK_F12) return tilde_sequence(numbers[key - VK_F5], held);
  return {};
}

// A code point as UTF-8.
PressBytes utf8_of(char32_t code) {
  const auto unit = [](unsigned value) { return static_cast<unsigned char>(value); };
  PressBytes bytes;
  auto put = [&bytes](unsigned char value) { bytes.put(byte(value).view()); };
  if (code < 0x80) {
    put(unit(code));
  } else if (code < 0x800) {
    put(unit(0xC0 | (code >> 6))), put(unit(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    put(unit(0xE0 | (code >> 12))), put(unit(0x80 | ((code >> 6) & 0x3F))), put(unit(0x80 | (code & 0x3F)));
  } else {
    put(unit(0xF0 | (code >> 18))), put(unit(0x80 | ((code >> 12) & 0x3F)));
    put(unit(0x80 | ((code >> 6) & 0x3F))), put(unit(0x80 | (code & 0x3F)));
  }
  return bytes;
}

// The character of the event as a code point, the two halves of a surrogate pair joined;
// 0 for none yet.  A lone half is no character: U+FFFD stands for it.
char32_t character_of(wchar_t unit, PendingSurrogate& surrogate) {
  const char32_t value = static_cast<char16_t>(unit);
  const char32_t high = static_cast<char16_t>(surrogate.high);
  surrogate.high = 0;
  if (value >= 0xD800 && value < 0xDC00) {
    surrogate.high = unit;
    return high != 0 ? 0xFFFD : 0;
  }
  if (value >= 0xDC00 && value < 0xE000) return high != 0 ? 0x10000 + ((high - 0xD800) << 10) + (value - 0xDC00) : 0xFFFD;
  return value;
}

// Ctrl with a key that gives no character of its own on every layout: Ctrl+A to Ctrl+Z
// held with Alt, Ctrl+2 and Ctrl+Space, as a terminal's control codes.
char32_t control_code_of(WORD key) {
  if (key >= 'A' && key <= 'Z') return key - 'A' + 1;
  if (key == '2' || key == VK_SPACE) return 0x100;  // the code 0, told apart from none
  return 0;
}

PressBytes with_alt(bool alt, const PressBytes& bytes) {
  if (!alt || bytes.size() == 0) return bytes;
  return byte(escape).put(bytes.view());
}

}  // namespace

PressBytes key_event_bytes(const KEY_EVENT_RECORD& event, PendingSurrogate& surrogate) {
  const Held held = held_in(event.dwControlKeyState);
  const WORD key = event.wVirtualKeyCode;
  // A character entered as Alt and its number on the keypad comes with the release of Alt.
  if (!event.bKeyDown) {
    if (key != VK_MENU || event.uChar.UnicodeChar == 0) return {};
    const char32_t code = character_of(event.uChar.UnicodeChar, surrogate);
    return code == 0 ? PressBytes() : utf8_of(code);
  }
  if (PressBytes named = named_key_bytes(key, held); named.size() > 0) return named;
  switch (key) {
    case VK_ESCAPE: return with_alt(held.alt, byte(escape));  // Wine gives it no character
    case VK_BACK: return with_alt(held.alt, byte(held.ctrl ? control_h : delete_byte));
    case VK_TAB:
      if (held.shift) return PressBytes().put(vt::csi).put("Z");
      break;
    default: break;
  }
  const wchar_t unit = event.uChar.UnicodeChar;
  if (unit == 0) {
    const char32_t control = held.ctrl ? control_code_of(key) : 0;
    if (control == 0) return {};  // a modifier alone, or a dead key
    return with_alt(held.alt, byte(static_cast<unsigned char>(control & 0xFF)));
  }
  const char32_t code = character_of(unit, surrogate);
  if (code == 0) return {};
  // Right Alt with Ctrl is AltGr, which types the characters of a layout's third level:
  // only Alt without Ctrl puts the Esc before a character.
  return with_alt(held.alt && !held.ctrl, utf8_of(code));
}

}  // namespace zobrilla
