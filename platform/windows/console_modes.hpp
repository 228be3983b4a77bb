// The console's input and output modes and its output code page, set for the run and put back.
#pragma once
#include <windows.h>

#include "platform/break_checking.hpp"

namespace zobrilla {

// The input mode of the run: key events one by one, unechoed, Ctrl+C a key (processed input
// off), resizes reported, no mouse events and no VT input; the quick-edit and insert settings
// as found.
DWORD run_input_mode(DWORD found);
// The output mode of the run: VT sequences processed, and a line feed that only feeds the
// line, with the wrap after the last column held until the next character, as a VT terminal does.
DWORD run_output_mode(DWORD found);

// The console's break checking and everything else of it the run changes.  The modes and the
// code page belong to the console, which the shell that started the program shares: restore()
// gives back exactly what switch_off() found, and is the one place every end goes through.
class ConsoleModes final : public BreakChecking {
 public:
  // `input`: standard input when it is the console, else none; `output`: the console screen
  // the display writes to, none when there is no display.
  ConsoleModes(HANDLE input, HANDLE output) : input_(input), output_(output) {}
  ConsoleModes(const ConsoleModes&) = delete;
  ConsoleModes& operator=(const ConsoleModes&) = delete;
  ~ConsoleModes() override { restore(); }

  void switch_off() override;
  void restore() override;
  bool take_break() override;

  // Whether the console screen takes VT sequences at all, asked before the run: the mode is
  // tried and put back at once.
  static bool processes_vt_sequences(HANDLE output);

 private:
  struct Found {
    bool changed = false;
    DWORD mode = 0;
  };

  HANDLE input_;
  HANDLE output_;
  Found input_mode_;
  Found output_mode_;
  bool code_page_changed_ = false;
  UINT found_code_page_ = 0;
};

}  // namespace zobrilla
