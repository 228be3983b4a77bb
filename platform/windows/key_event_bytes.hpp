// A key event of the console turned into the bytes a VT terminal sends for that key.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string_view>

#include "platform/vt_sequences.hpp"

namespace zobrilla {

// The bytes of one press: at most an Esc, a control sequence of a modified function key,
// or a character's UTF-8 behind an Esc.
using PressBytes = vt::FixedBytes<16>;

// A character typed as two key events, the halves of a UTF-16 surrogate pair: the first half
// waits here for the second.
struct PendingSurrogate {
  wchar_t high = 0;
};

// The bytes that xterm sends for the key of `event`, so that one key decoder reads both a
// terminal and the console: the arrows, Home, End, Ins, Del, Page Up and Down as CSI
// sequences (with xterm's modifier parameter when Shift, Alt or Ctrl is held), F1 to F4 as
// SS3 P to S, F5 to F12 as CSI 15~ to 24~, Backspace as 127, Shift+Tab as CSI Z, a character
// as its UTF-8, with an Esc before it when Alt alone is held.  Empty for a key that sends
// nothing (a modifier alone, a release) and for the first half of a surrogate pair.  A key
// held down and repeated is one press here; the caller repeats it.
PressBytes key_event_bytes(const KEY_EVENT_RECORD& event, PendingSurrogate& surrogate);

}  // namespace zobrilla
