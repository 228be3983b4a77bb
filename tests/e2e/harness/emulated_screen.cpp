/*
 * Program output goes into libvterm through feed, and the queries read cells, cursor position and
 * size back out of it. Two callbacks run the other way: one passes the terminal's answers to
 * reply_, the other notes the cursor's visibility and shape in cursor_look_. Both are given
 * pointers to members, so the object has to stay at its address while vt_ lives. Callers count
 * lines and columns from 1 and libvterm from 0; cell and the cursor getters convert.
 */
#include "e2e/harness/emulated_screen.hpp"

#include <vterm.h>

#include <cstdint>
#include <sstream>

namespace zobrilla::e2e {
namespace {

// The lead byte carries the length mark and the top bits, each further byte six more bits. U+00E9
// takes the second branch: 0xC0 | 3 gives C3, 0x80 | 0x29 gives A9.
std::string utf8(std::uint32_t code_point) {
  std::string out;
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
  return out;
}

// A colour given as RGB has no index and yields -1 as well, just like the default colour.
int indexed_colour(const VTermColor& colour, bool is_default) {
  return !is_default && VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

void reply_to_program(const char* bytes, size_t length, void* user) {
  (*static_cast<std::function<void(std::string_view)>*>(user))(std::string_view(bytes, length));
}

// A template because CursorLook is private to EmulatedScreen: the constructor, which may name it,
// supplies the type.
template <typename Look>
int record_cursor_look(VTermProp prop, VTermValue* value, void* user) {
  auto* look = static_cast<Look*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) look->visible = value->boolean != 0;
  if (prop == VTERM_PROP_CURSORSHAPE) look->shape = value->number;
  return 1;
}

}  // namespace

EmulatedScreen::EmulatedScreen(TerminalSize size, std::function<void(std::string_view)> reply)
    : vt_(vterm_new(size.lines, size.columns)), screen_(vterm_obtain_screen(vt_)), reply_(std::move(reply)) {
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &reply_to_program, &reply_);
  // Static, because libvterm keeps the pointer to this table and does not copy it.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks each{};
    each.settermprop = &record_cursor_look<CursorLook>;
    return each;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, &cursor_look_);
  // Reset comes after the callbacks are set, so that cursor properties it sets are recorded too.
  vterm_screen_reset(screen_, 1);
}

EmulatedScreen::~EmulatedScreen() { vterm_free(vt_); }

void EmulatedScreen::feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

void EmulatedScreen::resize(TerminalSize size) { vterm_set_size(vt_, size.lines, size.columns); }

TerminalSize EmulatedScreen::size() const {
  TerminalSize size;
  vterm_get_size(vt_, &size.lines, &size.columns);
  return size;
}

std::string EmulatedScreen::line(int number) const {
  std::string text;
  for (int column = 1; column <= size().columns; ++column) text += cell(number, column).text;
  return text;
}

std::string EmulatedScreen::trimmed_line(int number) const {
  std::string text = line(number);
  // On a blank line the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string EmulatedScreen::text() const {
  // Empty lines above the last filled one stay; a blank screen brings this down to 0 and gives an
  // empty string.
  int last = size().lines;
  while (last > 0 && trimmed_line(last).empty()) --last;
  std::string text;
  for (int number = 1; number <= last; ++number) text += trimmed_line(number) + "\n";
  return text;
}

Cell EmulatedScreen::cell(int line, int column) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen_, VTermPos{line - 1, column - 1}, &raw);
  // Only the cell's first code point is taken; combining marks after it are left out.
  return {raw.chars[0] == 0 ? " " : utf8(raw.chars[0]), indexed_colour(raw.fg, VTERM_COLOR_IS_DEFAULT_FG(&raw.fg)),
          indexed_colour(raw.bg, VTERM_COLOR_IS_DEFAULT_BG(&raw.bg))};
}

int EmulatedScreen::cursor_line() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position.row + 1;
}

int EmulatedScreen::cursor_column() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position.col + 1;
}

std::string EmulatedScreen::framed() const {
  std::ostringstream text;
  const TerminalSize now = size();
  text << "screen " << now.columns << " x " << now.lines << ", cursor at line " << cursor_line() << ", column "
       << cursor_column() << (cursor_visible() ? " (visible)" : " (hidden)") << ":\n";
  for (int number = 1; number <= now.lines; ++number) text << '|' << line(number) << "|\n";
  return text.str();
}

}  // namespace zobrilla::e2e
