#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "e2e/harness/terminal_size.hpp"

struct VTerm;
struct VTermScreen;

namespace zobrilla::e2e {

struct Cell {
  std::string text;  // the cell's character as UTF-8; " " for an empty cell
  int foreground = -1;  // indexed colour, -1 when the cell has the default colour
  int background = -1;
};

// The screen of a real terminal emulator (libvterm) fed with what the program writes.
// Lines and columns count from 1.
class EmulatedScreen {
 public:
  // `reply` takes what the terminal answers (to a cursor-position query, say).
  EmulatedScreen(TerminalSize size, std::function<void(std::string_view)> reply);
  ~EmulatedScreen();
  EmulatedScreen(const EmulatedScreen&) = delete;
  EmulatedScreen& operator=(const EmulatedScreen&) = delete;

  void feed(std::string_view bytes);
  // The emulator takes the new size as a terminal window does when it is resized.
  void resize(TerminalSize size);
  TerminalSize size() const;

  // Every column kept (trailing blanks included).
  std::string line(int number) const;
  std::string trimmed_line(int number) const;
  // Every line, trimmed, each followed by '\n', with trailing empty lines dropped.
  std::string text() const;
  Cell cell(int line, int column) const;
  int cursor_line() const;
  int cursor_column() const;
  bool cursor_visible() const { return cursor_look_.visible; }
  int cursor_shape() const { return cursor_look_.shape; }  // VTERM_PROP_CURSORSHAPE_*: 1 block, 2 underline, 3 bar

  // The size, the cursor and every line between bars, for failure messages.
  std::string framed() const;

 private:
  // libvterm has no getter for these: they are recorded as the program sets them.
  struct CursorLook {
    bool visible = true;
    int shape = 1;
  };

  VTerm* vt_;
  VTermScreen* screen_;
  std::function<void(std::string_view)> reply_;
  CursorLook cursor_look_;
};

}  // namespace zobrilla::e2e
