// The hand-over of the terminal: the bytes that give it back to the shell and take it again.
#pragma once
#include <array>
#include <csignal>
#include <optional>
#include <string_view>

#include "platform/display.hpp"
#include "platform/vt_sequences.hpp"

namespace zobrilla {

// The terminal of a VT display given back to the shell by a signal handler (a stop, a death
// by signal), which can only write bytes made ready before it runs.  The display notes here
// on the program's thread which of them fit the terminal as the display holds it now.
class VtHandOver {
 public:
  VtHandOver();
  VtHandOver(const VtHandOver&) = delete;
  VtHandOver& operator=(const VtHandOver&) = delete;

  // For a stop or a death: the terminal's own scrolling region, colours and cursor shape,
  // the cursor shown where it stands.  Empty while the display does not hold the terminal.
  std::string_view given_back() const;

  // What the display holds now.  `shape`: the one it set, none while it has set none.
  void note(bool holding, std::optional<CursorShape> shape);

 private:
  using Bytes = vt::FixedBytes<40>;

  std::array<Bytes, 2> given_back_;  // by whether a shape was set
  // 0 while the display does not hold the terminal, else 1 + whether a shape was set: one
  // store, so that a handler never sees half a change.
  volatile std::sig_atomic_t held_ = 0;
};

}  // namespace zobrilla
