// The VT control sequences, each written by a function of its own.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/display.hpp"

// The VT100/ECMA-48 control sequences the display uses, each spelled in one named writer.
// A writer puts its bytes into any `out` with put(std::string_view): the display's output
// channel, or bytes made ready beforehand for a signal handler.

namespace zobrilla::vt {

// Bytes gathered in place, without an allocation.
template <std::size_t Capacity>
class FixedBytes {
 public:
  FixedBytes& put(std::string_view bytes) {
    const std::size_t count = std::min(bytes.size(), Capacity - size_);
    std::copy_n(bytes.begin(), count, bytes_.begin() + static_cast<long>(size_));
    size_ += count;
    return *this;
  }
  FixedBytes& number(int value) {
    std::array<char, 12> digits{};
    std::size_t count = 0;
    auto rest = static_cast<unsigned>(std::max(value, 0));
    do {
      digits[count++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest != 0);
    while (count > 0) put(std::string_view(&digits[--count], 1));
    return *this;
  }
  // A parameter that the terminal takes as 1 when it is left out.
  FixedBytes& count_parameter(int value) { return value == 1 ? *this : number(value); }
  std::string_view view() const { return {bytes_.data(), size_}; }
  std::size_t size() const { return size_; }

 private:
  std::array<char, Capacity> bytes_{};
  std::size_t size_ = 0;
};

// One control sequence, or a move made of a few.
using Sequence = FixedBytes<32>;

constexpr std::string_view csi = "\x1b[";

// CUP: CSI line ; column H, each 1 left out.
inline Sequence cursor_position(int line, int column) {
  Sequence sequence;
  sequence.put(csi);
  if (line != 1) sequence.number(line);
  if (column != 1) sequence.put(";").number(column);
  return sequence.put("H");
}

// CUU, CUD, CUF, CUB: CSI n A/B/C/D.  They stop at the margins, so they are used only
// inside the text area.
inline Sequence cursor_relative(int count, char final_byte) {
  Sequence sequence;
  sequence.put(csi).count_parameter(count);
  return sequence.put(std::string_view(&final_byte, 1));
}
inline Sequence cursor_up(int count) { return cursor_relative(count, 'A'); }
inline Sequence cursor_down(int count) { return cursor_relative(count, 'B'); }
inline Sequence cursor_forward(int count) { return cursor_relative(count, 'C'); }
inline Sequence cursor_back(int count) { return cursor_relative(count, 'D'); }

// CR and BS: one byte each.
constexpr std::string_view carriage_return = "\r";
constexpr std::string_view backspace = "\b";
// LF goes one line down, or scrolls the region up by one on its last line.  It keeps the
// column, unless the terminal's output processing adds a CR to it.
constexpr std::string_view line_feed = "\n";
constexpr std::string_view next_line_start = "\r\n";
// RI (ESC M) goes one line up, or scrolls the region down by one on its first line.
constexpr std::string_view reverse_index = "\x1b" "M";

// DECSTBM: CSI top ; bottom r.  Moves the cursor home.
template <class Out>
void set_scrolling_region(Out& out, int top, int bottom) {
  out.put(Sequence().put(csi).number(top).put(";").number(bottom).put("r").view());
}
// DECSTBM without parameters: the whole screen scrolls again.  Moves the cursor home.
template <class Out>
void reset_scrolling_region(Out& out) { out.put("\x1b[r"); }
// The scrolling region of a text area of lines 1 to height - 1.  Terminals refuse a region
// of one line: a text area of one line has none, and scrolls by being blanked.
constexpr bool text_area_scrolls_in_region(int height) { return height > 2; }
template <class Out>
void set_text_area_region(Out& out, int height) {
  if (text_area_scrolls_in_region(height)) return set_scrolling_region(out, 1, height - 1);
  reset_scrolling_region(out);
}
// DECSC and DECRC (ESC 7, ESC 8): the cursor's place and the colours kept and brought back.
template <class Out>
void save_cursor(Out& out) { out.put("\x1b" "7"); }
template <class Out>
void restore_cursor(Out& out) { out.put("\x1b" "8"); }
// SGR 0;37;40: no attributes, light grey on black.  Erasing fills with this background.
template <class Out>
void set_light_grey_on_black(Out& out) { out.put("\x1b[0;37;40m"); }
// SGR 0: the terminal's own colours.
template <class Out>
void reset_colours(Out& out) { out.put("\x1b[0m"); }
// ED 2: the whole screen blank in the current colours; the cursor stays.
template <class Out>
void erase_display(Out& out) { out.put("\x1b[2J"); }
// EL 0: blanks from the cursor to the end of the line; the cursor stays.
template <class Out>
void erase_to_line_end(Out& out) { out.put("\x1b[K"); }
// DECTCEM: CSI ? 25 h / l.
template <class Out>
void show_cursor(Out& out) { out.put("\x1b[?25h"); }
template <class Out>
void hide_cursor(Out& out) { out.put("\x1b[?25l"); }
// DECSCUSR: CSI n SP q; 0 the terminal's default shape, 2 a steady block, 4 a steady
// underline.  The lower half block has no sequence of its own: the block is nearest.
template <class Out>
void set_cursor_style(Out& out, int style) {
  out.put(Sequence().put(csi).number(style).put(" q").view());
}
constexpr int default_cursor_style = 0;
constexpr int cursor_style_of(CursorShape shape) { return shape == CursorShape::underline ? 4 : 2; }
// DECAWM: CSI ? 7 l / h.  With it off a character in the last column leaves no wrap behind.
template <class Out>
void autowrap_off(Out& out) { out.put("\x1b[?7l"); }
template <class Out>
void autowrap_on(Out& out) { out.put("\x1b[?7h"); }

// xterm's Alt (and Meta) keys set the eighth bit of the key's byte by default, which
// arrives as another character.  DECSET 1036 (metaSendsEscape) and 1039 (altSendsEscape)
// make them send an Esc before the key's own bytes, as other terminals do; XTSAVE and
// XTRESTORE (CSI ? Pm s / r) keep the user's own setting of both and bring it back.
// Terminals that know neither mode ignore all three.
template <class Out>
void save_alt_key_modes(Out& out) { out.put("\x1b[?1036;1039s"); }
template <class Out>
void alt_keys_send_escape(Out& out) { out.put("\x1b[?1036;1039h"); }
template <class Out>
void restore_alt_key_modes(Out& out) { out.put("\x1b[?1036;1039r"); }

}  // namespace zobrilla::vt
