// A key press decoded from the start of some bytes, or the need for more of them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/key_press.hpp"

namespace zobrilla {

// What ends a control sequence or string that runs on past the bytes looked at, so that its
// rest can be skipped as it comes, without being held.
struct RunOn {
  enum class Kind : std::uint8_t { control_sequence, control_string };
  Kind kind = Kind::control_string;
  bool bell_ends = false;  // an OSC string: BEL ends it too
  bool eight_bit = false;  // begun in 8 bits: the 8-bit string terminator ends it too

  friend bool operator==(const RunOn&, const RunOn&) = default;
};

// The first press of the bytes a terminal's keyboard has sent, or the answer that the bytes
// so far only begin one, or that they begin a sequence too long to hold, whose rest is to be
// skipped.
struct DecodedPress {
  enum class Status { press, need_more, runs_on };
  Status status = Status::press;
  KeyPress press;
  // The bytes the press took, when status is press (at least one); the bytes of the
  // sequence's beginning, which are dropped, when it runs on.
  std::size_t length = 0;
  RunOn rest{};  // when status is runs_on

  friend bool operator==(const DecodedPress&, const DecodedPress&) = default;
};

// How much of a run-on sequence's rest some bytes hold.
struct SkippedRest {
  // The rest has ended: at its terminator, which it takes, or before a byte that cannot
  // stand in it, or where the bytes end once no more may follow.
  bool ended = false;
  std::size_t length = 0;  // the bytes of the rest, which are dropped

  friend bool operator==(const SkippedRest&, const SkippedRest&) = default;
};

}  // namespace zobrilla
