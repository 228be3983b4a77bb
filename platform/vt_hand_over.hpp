#pragma once
#include <array>
#include <csignal>
#include <optional>
#include <string_view>

#include "platform/display.hpp"
#include "platform/vt_sequences.hpp"

namespace zobrilla {

// The terminal of a VT display given back to the shell and taken up again by a signal
// handler (a stop, a death by signal), which can only write bytes made ready before it
// runs.  The display prepares them here on the program's thread, for the height it has,
// and notes which of them fit the terminal as the display holds it now.
class VtHandOver {
 public:
  explicit VtHandOver(int height) { prepare(height); }
  VtHandOver(const VtHandOver&) = delete;
  VtHandOver& operator=(const VtHandOver&) = delete;

  // For a stop or a death: the terminal's own scrolling region, colours and cursor shape,
  // the cursor shown where it stands.  Empty while the display does not hold the terminal.
  std::string_view given_back() const;
  // For going on after a stop: the text area's scrolling region, and the cursor where it
  // was, in its colours, shape and visibility.  Empty while the display does not hold it.
  std::string_view taken_up() const;

  // Makes the bytes ready for a text area of lines 1 to height - 1; a handler that runs
  // meanwhile still finds the bytes prepared before.
  void prepare(int height);
  // What the display holds now.  `shape`: the one it set, none while it has set none;
  // `visible`: none while it has not touched the cursor's visibility.
  void note(bool holding, std::optional<CursorShape> shape, std::optional<bool> visible);

 private:
  using Bytes = vt::FixedBytes<40>;
  static constexpr int shapes = 3;  // none set, underline, lower half block
  struct Prepared {
    std::array<Bytes, 2> given_back;            // by whether a shape was set
    std::array<Bytes, 2 * shapes> taken_up;     // by shape and visibility
  };

  std::array<Prepared, 2> tables_;
  // Which table a handler reads, and what the display holds: 0 nothing, else 1 + the index
  // of the taken-up bytes.  Each is one store, so a handler never sees half a change.
  volatile std::sig_atomic_t table_ = 0;
  volatile std::sig_atomic_t held_ = 0;
};

}  // namespace zobrilla
