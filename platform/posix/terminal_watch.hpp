// The watch on the display's terminal, fed by the signals.
#pragma once
#include "platform/display_watch.hpp"

namespace zobrilla {

// The display's terminal watched through the signals it raises: SIGWINCH for a resize,
// SIGCONT for a continue in the foreground.
class TerminalWatch final : public DisplayWatch {
 public:
  // `terminal`: the descriptor the display writes to; -1 when there is no display.
  explicit TerminalWatch(int terminal) : terminal_(terminal) {}
  bool changed() const override;
  DisplayChange take() override;

 private:
  int terminal_;
};

}  // namespace zobrilla
