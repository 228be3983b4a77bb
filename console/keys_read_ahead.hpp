#pragma once
#include <cstddef>

#include "console/text.hpp"

namespace zobrilla {

// Keys that arrive as bytes, one a key (a redirected standard input), looked at in the
// bytes read ahead, so that the line editor can take a whole line of them in one step.
class KeysReadAhead {
 public:
  virtual ~KeysReadAhead() = default;
  // The keys the keyboard would give next, in their order.  Empty when none are read
  // ahead, or when a break waits: the keyboard gives that first.  The view holds until the
  // keyboard is next asked for a key.
  virtual TextView bytes_waiting() = 0;
  // Takes the first `count` keys of bytes_waiting() as the keyboard would, one by one.
  virtual void take_bytes(std::size_t count) = 0;
};

}  // namespace zobrilla
