#pragma once
#include "console/console_services.hpp"
#include "console/line_editor.hpp"
#include "console/line_input.hpp"
#include "console/redirected_keyboard.hpp"
#include "fakes/fake_display.hpp"
#include "fakes/fake_streams.hpp"

namespace zobrilla::testing {

// The console services over in-memory fakes, for tests that call them directly: keys
// from a redirected input, output to an in-memory display (or, when output_redirected,
// to a byte buffer).
struct ServiceStack {
  explicit ServiceStack(std::string keys = {}, std::uint32_t random_state = RandomNumbers::start_state,
                        bool output_redirected = false, DisplaySize size = {})
      : display(size),
        input(std::move(keys)),
        state{.width = size.width, .height = size.height, .output_redirected = output_redirected},
        random(clock, random_state) {}

  FixedClock clock;
  FakeDisplay display;
  ByteBufferSink sink;
  OutputChannel channel{sink};
  ScriptedSource input;
  FakeBreakChecking breaks;
  ScreenState state;
  ScreenOutput screen{state, display, channel};
  RedirectedKeyboard keyboard{input, breaks, ends, [this] { screen.flush(); }};
  ProgramEnds ends{screen, keyboard};
  LineReader reader{screen, keyboard, ends, true};
  LineInput line_input{screen, reader, true};
  RandomNumbers random;
  ConsoleServices services{screen, line_input, random, ends};

  const std::string& output() {
    channel.flush();
    return sink.bytes();
  }
};

}  // namespace zobrilla::testing
