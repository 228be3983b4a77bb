// Standard input whose waits follow the changes of the display's terminal.
#pragma once
#include "console/display_follower.hpp"
#include "platform/byte_streams.hpp"

namespace zobrilla {

// Standard input while a display is shown, be it the keyboard's terminal or a redirected
// stream: a wait for input that a change of the display's terminal cuts short follows the
// change before the reader goes on, so that the display is true while the program waits,
// whatever it waits for.  The interrupted read still comes back: a break may have come too.
class DisplayFollowingInput final : public ByteSource {
 public:
  DisplayFollowingInput(ByteSource& input, DisplayFollower& follower) : input_(input), follower_(follower) {}

  ReadOutcome read(std::span<unsigned char> into) override {
    const ReadOutcome outcome = input_.read(into);
    if (outcome.kind == ReadOutcome::Kind::interrupted) follower_.in_wait();
    return outcome;
  }
  bool readable_within(std::chrono::milliseconds wait) override { return input_.readable_within(wait); }
  void discard_typed_ahead() override { input_.discard_typed_ahead(); }
  void unread(std::size_t untaken_bytes) override { input_.unread(untaken_bytes); }

 private:
  ByteSource& input_;
  DisplayFollower& follower_;
};

}  // namespace zobrilla
