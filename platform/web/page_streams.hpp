// The page's streams, the browser edition's standard input and output.
#pragma once
#include "platform/byte_streams.hpp"

namespace zobrilla {

// The page's terminal emulator as the sink of standard output.  The bytes are handed to the
// page as a copy, since the program's memory may change before the emulator has parsed
// them.  An emulator that refuses them (xterm.js throws when its backlog is over its limit,
// or once it has been disposed of) is a device that has failed, as a terminal is whose
// write fails.
class PageTerminalSink final : public ByteSink {
 public:
  std::optional<DeviceFault> write(std::string_view bytes) override;
};

// The bytes the page's terminal emulator sends for the keys pressed in it.  A read waits
// for the page (the program's stack is put aside while the page runs), and the stream
// never ends.  A change of the terminal's size cuts the wait short: the read comes back
// interrupted, so that the program follows the change while it waits.
//
// Unlike a terminal's line, the page knows where each press begins and ends, and a read
// ends after a press that may be the start of a sequence.  So a wait for the rest of a
// sequence never waits: the rest is there when the press was cut short by the room of the
// read, and otherwise none comes, whatever is typed after.  A lone Esc is then Esc at
// once, and Esc with a letter typed quickly behind it stays two keys.
class PageKeySource final : public ByteSource {
 public:
  ReadOutcome read(std::span<unsigned char> into) override;
  // A look with no wait tells whether keys are typed ahead; a longer wait, whether the
  // rest of the press read last is waiting.
  bool readable_within(std::chrono::milliseconds wait) override;
  void discard_typed_ahead() override;
  void unread(std::size_t) override {}
};

}  // namespace zobrilla
