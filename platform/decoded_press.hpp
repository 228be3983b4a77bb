// A key press decoded from the start of some bytes, or the need for more of them.
#pragma once
#include <cstddef>

#include "platform/key_press.hpp"

namespace zobrilla {

// The first press of the bytes a terminal's keyboard has sent, or the answer that the bytes
// so far only begin one.
struct DecodedPress {
  enum class Status { press, need_more };
  Status status = Status::press;
  KeyPress press;
  std::size_t length = 0;  // the bytes the press took, when status is press (at least one)

  friend bool operator==(const DecodedPress&, const DecodedPress&) = default;
};

}  // namespace zobrilla
