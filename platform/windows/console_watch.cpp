// The console window's size, and the resizes noted among its input events.
#include "platform/windows/console_watch.hpp"

namespace zobrilla {

DisplaySize console_window_size(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (output == nullptr || ::GetConsoleScreenBufferInfo(output, &info) == 0) return {};
  const int width = info.srWindow.Right - info.srWindow.Left + 1;
  const int height = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (width < 1 || height < 2) return {};
  return {width, height};
}

DisplayChange ConsoleWatch::take() {
  if (output_ == nullptr) return {};
  const bool resized = resized_;
  resized_ = false;
  return {.resized = resized, .lost = false, .size = console_window_size(output_)};
}

}  // namespace zobrilla
