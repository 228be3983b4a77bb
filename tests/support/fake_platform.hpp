#pragma once
#include <string>

#include "platform/platform.hpp"
#include "support/fake_display.hpp"
#include "support/fake_display_watch.hpp"
#include "support/fake_streams.hpp"

namespace zobrilla::testing {

// The whole platform in memory: a run of the program in-process.  Its standard input, clock
// and display are in-memory fakes that a test can swap for parts of its own.
class FakePlatform final : public Platform {
 public:
  FakePlatform(std::string input, ConsoleFlags flags, TimeOfDay time = {}, DisplaySize size = {})
      : screen(size), watch(size), flags_(flags), size_(size), input_(std::move(input)), clock_(time) {}

  void use_input(ByteSource& input) { input_in_use_ = &input; }
  void use_clock(Clock& clock) { clock_in_use_ = &clock; }
  void use_display(Display& display) { display_in_use_ = &display; }

  bool ready() override { return !fail_start_up; }
  ConsoleFlags console_flags() override { return flags_; }
  DisplaySize display_size() override { return size_; }
  OutputChannel& standard_output() override { return channel_; }
  Display& display() override { return *display_in_use_; }
  DisplayWatch& display_watch() override { return watch; }
  ByteSource& standard_input() override { return *input_in_use_; }
  Clock& clock() override { return *clock_in_use_; }
  BreakChecking& break_checking() override { return breaks_; }

  // What standard output has received, all pending output handed over first.
  const std::string& output() {
    channel_.flush();
    return sink_.bytes();
  }
  ScriptedSource& input() { return input_; }
  ByteBufferSink& sink() { return sink_; }
  FixedClock& fixed_clock() { return clock_; }
  FakeBreakChecking& breaks() { return breaks_; }

  // The in-memory display, unless a test has swapped it.
  FakeDisplay screen;
  FakeDisplayWatch watch;
  bool fail_start_up = false;

 private:
  ConsoleFlags flags_;
  DisplaySize size_;
  ScriptedSource input_;
  ByteBufferSink sink_;
  OutputChannel channel_{sink_};
  FixedClock clock_;
  FakeBreakChecking breaks_;
  ByteSource* input_in_use_ = &input_;
  Clock* clock_in_use_ = &clock_;
  Display* display_in_use_ = &screen;
};

inline constexpr ConsoleFlags both_redirected{.input_is_console = false, .output_is_console = false};
inline constexpr ConsoleFlags both_console{.input_is_console = true, .output_is_console = true};
inline constexpr ConsoleFlags input_redirected_only{.input_is_console = false, .output_is_console = true};
inline constexpr ConsoleFlags output_redirected_only{.input_is_console = true, .output_is_console = false};

}  // namespace zobrilla::testing
