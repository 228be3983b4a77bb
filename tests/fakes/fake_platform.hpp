/*
 * Answers the Platform calls from values given at construction and from in-memory fakes, so a test
 * can script the input, run the program in-process and read back what it wrote. Standard output
 * goes through channel_ into sink_, while the display is a fake of its own, open to tests as
 * screen.
 */
#pragma once
#include <string>

#include "fakes/fake_display.hpp"
#include "fakes/fake_streams.hpp"
#include "platform/platform.hpp"

namespace zobrilla::testing {

// The whole platform in memory: a run of the program in-process.
class FakePlatform final : public Platform {
 public:
  FakePlatform(std::string input, ConsoleFlags flags, TimeOfDay time = {}, DisplaySize size = {})
      : flags_(flags), size_(size), screen(size), input_(std::move(input)), clock_(time) {}

  // A test sets fail_start_up before the run to see how the program behaves when the platform is
  // not ready.
  bool ready() override { return !fail_start_up; }
  ConsoleFlags console_flags() override { return flags_; }
  DisplaySize display_size() override { return size_; }
  OutputChannel& standard_output() override { return channel_; }
  Display& display() override { return screen; }
  ByteSource& standard_input() override { return input_; }
  Clock& clock() override { return clock_; }
  BreakChecking& break_checking() override { return breaks_; }

  // Shows only the bytes channel_ has already passed on to sink_; unlike ServiceStack::output(),
  // it does not flush first.
  const std::string& output() const { return sink_.bytes(); }
  ScriptedSource& input() { return input_; }
  ByteBufferSink& sink() { return sink_; }
  FixedClock& fixed_clock() { return clock_; }
  FakeBreakChecking& breaks() { return breaks_; }

  bool fail_start_up = false;

 private:
  ConsoleFlags flags_;
  DisplaySize size_;

 public:
  FakeDisplay screen;

 private:
  ScriptedSource input_;
  ByteBufferSink sink_;
  // Built on sink_, so sink_ has to stay declared above it: members are initialised in the order
  // of their declaration.
  OutputChannel channel_{sink_};
  FixedClock clock_;
  FakeBreakChecking breaks_;
};

inline constexpr ConsoleFlags both_redirected{.input_is_console = false, .output_is_console = false};
inline constexpr ConsoleFlags both_console{.input_is_console = true, .output_is_console = true};
inline constexpr ConsoleFlags input_redirected_only{.input_is_console = false, .output_is_console = true};
inline constexpr ConsoleFlags output_redirected_only{.input_is_console = true, .output_is_console = false};

}  // namespace zobrilla::testing
