#pragma once
#include <cstddef>
#include <span>

#include "console/keys.hpp"

namespace zobrilla {

// The first key of the bytes a terminal's keyboard has sent, or the answer that the bytes
// so far only begin a key.
struct DecodedKey {
  enum class Status { key, need_more };
  Status status = Status::key;
  Key key;
  std::size_t length = 0;  // the bytes the key took, when status is key (at least one)

  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// A pure function of its input.  `bytes` holds at least one byte.  While `more_may_follow`,
// bytes that could be the start of a longer sequence give need_more; once the wait for
// further bytes is over they are decided as they stand: a lone Esc is the Esc key, an
// unfinished sequence is taken whole and does nothing.  No byte of a sequence is ever
// taken as a character, and no input leaves the decoder stuck.
DecodedKey decode_key(std::span<const unsigned char> bytes, bool more_may_follow);

}  // namespace zobrilla
