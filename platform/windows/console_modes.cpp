// The console set up for the run and given back as it was found.
#include "platform/windows/console_modes.hpp"

#include <initializer_list>

#include "platform/windows/console_breaks.hpp"

namespace zobrilla {
namespace {

// Sets the first of the modes that the console takes, and notes what it found when that
// changed something.
void switch_mode(HANDLE handle, std::initializer_list<DWORD (*)(DWORD)> modes_of_run, bool& changed, DWORD& found) {
  if (handle == nullptr || ::GetConsoleMode(handle, &found) == 0) return;
  for (const auto mode_of_run : modes_of_run) {
    const DWORD wanted = mode_of_run(found);
    if (wanted == found) return;
    changed = ::SetConsoleMode(handle, wanted) != 0;
    if (changed) return;
  }
}

// A console that does not know the held wrap still takes VT sequences.
DWORD vt_output_mode(DWORD found) { return found | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING; }

}  // namespace

DWORD run_input_mode(DWORD found) {
  constexpr DWORD off = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                        ENABLE_VIRTUAL_TERMINAL_INPUT;
  return (found & ~off) | ENABLE_WINDOW_INPUT;
}

DWORD run_output_mode(DWORD found) { return vt_output_mode(found) | DISABLE_NEWLINE_AUTO_RETURN; }

bool ConsoleModes::processes_vt_sequences(HANDLE output) {
  DWORD found = 0;
  if (::GetConsoleMode(output, &found) == 0) return false;
  if ((found & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  if (::SetConsoleMode(output, found | ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) return false;
  ::SetConsoleMode(output, found);
  return true;
}

void ConsoleModes::switch_off() {
  switch_mode(input_, {run_input_mode}, input_mode_.changed, input_mode_.mode);
  switch_mode(output_, {run_output_mode, vt_output_mode}, output_mode_.changed, output_mode_.mode);
  // The glyphs of the display go to the console as UTF-8.
  if (output_ == nullptr) return;
  found_code_page_ = ::GetConsoleOutputCP();
  code_page_changed_ = found_code_page_ != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8) != 0;
}

void ConsoleModes::restore() {
  if (code_page_changed_) ::SetConsoleOutputCP(found_code_page_);
  code_page_changed_ = false;
  if (output_mode_.changed) ::SetConsoleMode(output_, output_mode_.mode);
  output_mode_.changed = false;
  if (input_mode_.changed) ::SetConsoleMode(input_, input_mode_.mode);
  input_mode_.changed = false;
}

bool ConsoleModes::take_break() { return console_breaks::take_pending_break(); }

}  // namespace zobrilla
