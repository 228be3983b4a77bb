// The console's keyboard read as key events and handed on as a VT terminal's bytes.
#pragma once
#include <windows.h>

#include <cstddef>

#include "platform/byte_streams.hpp"
#include "platform/windows/console_input.hpp"
#include "platform/windows/console_watch.hpp"
#include "platform/windows/key_event_bytes.hpp"

namespace zobrilla {

// Standard input when it is the console.  Each key event becomes the bytes a terminal sends
// for its key, so that the key decoder reads the console as it reads a terminal.
//
// Unlike a terminal's line, the console says where each press ends.  A read ends after a
// press that begins with Esc, so that the decoder never sees the next press behind one that
// may be the start of a sequence; a wait for the rest of a sequence then never waits (the
// rest is there only when the room of the read cut a press short).  A lone Esc is Esc at once,
// and Alt with a key comes as one press.  A resize of the console is noted in the watch and
// ends the wait; a break that the console raised comes as the code of Ctrl+C.
class ConsoleKeySource final : public ByteSource {
 public:
  static constexpr unsigned char interrupt_code = 3;

  // `break_event`: set while a break is pending; none to wait for keys alone.
  ConsoleKeySource(ConsoleInput& input, ConsoleWatch& watch, HANDLE break_event)
      : input_(input), watch_(watch), break_event_(break_event) {}
  ReadOutcome read(std::span<unsigned char> into) override;
  // A look with no wait tells whether a press is waiting; a longer wait, whether the rest of
  // the press read last is.
  bool readable_within(std::chrono::milliseconds wait) override;
  void discard_typed_ahead() override;
  void unread(std::size_t) override {}

 private:
  enum class Next { press, none, resized, fault };

  Next take_next_press(PressBytes& press);
  std::size_t give_held(std::span<unsigned char> into, bool& read_ends);

  ConsoleInput& input_;
  ConsoleWatch& watch_;
  HANDLE break_event_;
  PendingSurrogate surrogate_;
  // A key held down comes as one event with a count: the press it repeats.
  PressBytes repeated_;
  unsigned repeats_left_ = 0;
  // A press taken from the console and not yet read, from `held_from_` on; `held_cut_` when a
  // read has taken its beginning.
  PressBytes held_;
  std::size_t held_from_ = 0;
  bool held_cut_ = false;
};

}  // namespace zobrilla
