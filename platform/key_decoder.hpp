// Decoding a terminal's key sequences into key presses.
#pragma once
#include <cstddef>
#include <span>

#include "platform/decoded_press.hpp"

namespace zobrilla {

// Control sequences and strings are looked at in this length at most: a longer one is cut
// there, at the same byte however its bytes arrive, so that the keyboard's buffer never has
// to hold an endless one.
constexpr std::size_t longest_sequence = 64;

// A pure function of its input.  `bytes` holds at least one byte.  While `more_may_follow`,
// bytes that could be the start of a longer sequence give need_more; once the wait for
// further bytes is over they are decided as they stand: a lone Esc is the Esc key, an
// unfinished sequence is taken whole as no key.  A byte of a sequence is never a character
// of its own, a terminal's report is never a key, and no input leaves the decoder stuck.
DecodedPress decode_key_press(std::span<const unsigned char> bytes, bool more_may_follow);

}  // namespace zobrilla
