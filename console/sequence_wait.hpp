// How long the keyboard waits for the rest of a key sequence, learned from the link.
#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <span>

namespace zobrilla {

// On a fast link a terminal's sequences come whole, and a short wait tells a lone Esc from
// the start of an arrow key.  A slow serial-like line sends them a byte at a time, and a wait
// shorter than its gaps splits every arrow into Esc and typed text.  When a sequence is seen
// split so (the wait ran out on its first bytes, and the rest followed at once and made a key
// of them), the wait grows to a few times the widest gap seen, for the rest of the run.  A
// value: it knows nothing of the keyboard or the clock, only the times it is told.
class SequenceWait {
 public:
  using Time = std::chrono::milliseconds;  // on a clock that never goes back

  static constexpr Time first{50};
  static constexpr Time longest{1000};
  // The wait learned is this many times the widest gap of the split sequence.
  static constexpr int gaps_waited = 4;
  // Bytes that follow at once come within this of the ones before them.
  static constexpr Time at_once = longest / 2;

  Time length() const { return length_; }

  // The wait ran out on `unfinished`, bytes that may begin a sequence; the last of them came
  // at `came`.  They are decided as they stand, and the bytes after them are watched.
  void ran_out(std::span<const unsigned char> unfinished, Time came);
  // `bytes` came at `at`.
  void came(std::span<const unsigned char> bytes, Time at);

 private:
  void stop_watching() { watched_length_ = 0; }
  void learn_from_watched();

  Time length_ = first;
  // The bytes the wait ran out on and those that followed, while they may still prove a split.
  std::array<unsigned char, 16> watched_{};
  std::size_t watched_length_ = 0;
  std::size_t ran_out_length_ = 0;
  Time last_came_{};
  Time widest_gap_{};
};

}  // namespace zobrilla
