// The platform of a Windows console program.
#pragma once
#include <windows.h>

#include <memory>
#include <utility>

#include "platform/platform.hpp"
#include "platform/windows/console_keys.hpp"
#include "platform/windows/console_modes.hpp"
#include "platform/windows/console_watch.hpp"
#include "platform/windows/handle_streams.hpp"
#include "platform/windows/windows_clock.hpp"

namespace zobrilla {

// A handle the platform opened for itself, closed with it.
class OwnHandle {
 public:
  OwnHandle() = default;
  explicit OwnHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  OwnHandle(OwnHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  OwnHandle& operator=(OwnHandle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  OwnHandle(const OwnHandle&) = delete;
  OwnHandle& operator=(const OwnHandle&) = delete;
  ~OwnHandle() {
    if (handle_ != nullptr) ::CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

// The standard streams, the console and the clock of Windows.  A stream is the console when
// it is a character device that answers as one; a file, a pipe or the null device is not.
// The display is on standard output when that is the console, else on the console's screen
// (CONOUT$) when standard input is the console, else there is none.  The program takes the
// console's breaks in hand (console_breaks::take_in_hand) before it makes one.
class WindowsPlatform final : public Platform {
 public:
  WindowsPlatform();
  WindowsPlatform(const WindowsPlatform&) = delete;
  WindowsPlatform& operator=(const WindowsPlatform&) = delete;

  bool ready() override { return ready_; }
  ConsoleFlags console_flags() override { return flags_; }
  DisplaySize display_size() override { return size_; }
  OutputChannel& standard_output() override { return standard_output_; }
  Display& display() override { return *display_; }
  DisplayWatch& display_watch() override { return watch_; }
  ByteSource& standard_input() override { return *standard_input_; }
  Clock& clock() override { return clock_; }
  BreakChecking& break_checking() override { return *modes_; }

 private:
  void choose_display();

  ConsoleFlags flags_;
  HANDLE input_handle_;
  HANDLE output_handle_;
  HandleSink output_sink_;
  OutputChannel standard_output_;
  // The console's screen opened for the display when standard output is not the console.
  OwnHandle own_screen_;
  std::unique_ptr<HandleSink> own_sink_;
  std::unique_ptr<OutputChannel> own_channel_;
  // The console screen the display writes to; none when there is no display.
  HANDLE screen_ = nullptr;
  DisplaySize size_;
  std::unique_ptr<Display> display_;
  ConsoleWatch watch_;
  ConsoleInputHandle console_input_;
  std::unique_ptr<ByteSource> standard_input_;
  WindowsClock clock_;
  // Made last, so that it gives the console back before the screen's handle is closed.
  std::unique_ptr<ConsoleModes> modes_;
  bool ready_ = false;
};

}  // namespace zobrilla
