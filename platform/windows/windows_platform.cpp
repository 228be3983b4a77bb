// The Windows platform put together: which stream is the console, and where the display is.
#include "platform/windows/windows_platform.hpp"

#include <new>

#include "platform/vt_display.hpp"
#include "platform/windows/console_breaks.hpp"

namespace zobrilla {
namespace {

// The console's screen buffer, whatever standard output leads to.
HANDLE open_console_screen() {
  return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

}  // namespace

WindowsPlatform::WindowsPlatform()
    : input_handle_(::GetStdHandle(STD_INPUT_HANDLE)),
      output_handle_(::GetStdHandle(STD_OUTPUT_HANDLE)),
      output_sink_(output_handle_),
      standard_output_(output_sink_),
      console_input_(input_handle_) {
  flags_ = {.input_is_console = is_console(input_handle_), .output_is_console = is_console(output_handle_)};
  try {
    choose_display();
    const HANDLE breaks = static_cast<HANDLE>(console_breaks::break_event());
    if (flags_.input_is_console) {
      standard_input_ = std::make_unique<ConsoleKeySource>(console_input_, watch_, breaks);
    } else {
      standard_input_ = std::make_unique<HandleSource>(input_handle_, breaks);
    }
    modes_ = std::make_unique<ConsoleModes>(flags_.input_is_console ? input_handle_ : nullptr, screen_);
  } catch (const std::bad_alloc&) {
    return;  // the console cannot be made ready
  }
  // A console too old for VT sequences cannot show the display.
  ready_ = screen_ == nullptr || ConsoleModes::processes_vt_sequences(screen_);
}

// The display's line feeds only feed the line, as the run's output mode has them: it starts a
// line with a carriage return of its own.
void WindowsPlatform::choose_display() {
  if (flags_.output_is_console) {
    screen_ = output_handle_;
    size_ = console_window_size(screen_);
    display_ = std::make_unique<VtDisplay>(standard_output_, size_, false);
  } else if (flags_.input_is_console) {
    own_screen_ = OwnHandle(open_console_screen());
    if (is_console(own_screen_.get())) {
      screen_ = own_screen_.get();
      size_ = console_window_size(screen_);
      own_sink_ = std::make_unique<HandleSink>(screen_);
      own_channel_ = std::make_unique<OutputChannel>(*own_sink_);
      display_ = std::make_unique<VtDisplay>(*own_channel_, size_, false);
    }
  }
  if (!display_) display_ = std::make_unique<NoDisplay>();
  watch_ = ConsoleWatch(screen_);
}

}  // namespace zobrilla
