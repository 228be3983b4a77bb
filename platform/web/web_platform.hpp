// The browser's platform: the page's streams, its display and its clock.
#pragma once
#include "platform/platform.hpp"
#include "platform/vt_display.hpp"
#include "platform/web/browser_clock.hpp"
#include "platform/web/page_screen.hpp"
#include "platform/web/page_streams.hpp"

namespace zobrilla {

// A page has no break checking of its own: Ctrl+C is a key like any other.
class NoBreakChecking final : public BreakChecking {
 public:
  void switch_off() override {}
  void restore() override {}
  bool take_break() override { return false; }
};

// The platform of a web page: a terminal emulator is both standard streams, the display on
// standard output, its keys standard input.  Its size is the page's at the start of the run,
// and follows the page's changes of it.
class WebPlatform final : public Platform {
 public:
  bool ready() override { return true; }
  ConsoleFlags console_flags() override { return {.input_is_console = true, .output_is_console = true}; }
  DisplaySize display_size() override { return size_; }
  OutputChannel& standard_output() override { return standard_output_; }
  Display& display() override { return display_; }
  DisplayWatch& display_watch() override { return watch_; }
  ByteSource& standard_input() override { return keys_; }
  Clock& clock() override { return clock_; }
  BreakChecking& break_checking() override { return break_checking_; }

 private:
  const DisplaySize size_ = page_screen_size();
  PageTerminalSink terminal_;
  OutputChannel standard_output_{terminal_};
  // The emulator takes a line feed as a line feed: it adds no carriage return.
  VtDisplay display_{standard_output_, size_, false};
  PageScreenWatch watch_;
  PageKeySource keys_;
  BrowserClock clock_;
  NoBreakChecking break_checking_;
};

}  // namespace zobrilla
