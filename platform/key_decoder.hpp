// Decoding a terminal's key sequences into key presses.
#pragma once
#include <cstddef>
#include <span>

#include "platform/decoded_press.hpp"

namespace zobrilla {

// Control sequences and strings are looked at in this length at most: one that runs on past
// it names no key and is skipped to its end as its bytes come, from the same byte however
// they arrive, so that the keyboard never holds an endless one.
constexpr std::size_t longest_sequence = 64;

// A pure function of its input.  `bytes` holds at least one byte.  While `more_may_follow`,
// bytes that could be the start of a longer sequence give need_more; once the wait for
// further bytes is over they are decided as they stand: a lone Esc is the Esc key, an
// unfinished sequence is taken whole as no key.  A sequence longer than longest_sequence
// runs on: its beginning is dropped and its rest goes to skip_rest.  A byte of a sequence is
// never a character of its own, a terminal's report is never a key, and no input leaves the
// decoder stuck.
DecodedPress decode_key_press(std::span<const unsigned char> bytes, bool more_may_follow);

// The bytes that belong to the rest of a sequence that runs on.  While `more_may_follow`, an
// Esc at the end of a string is left, as the possible start of its terminator; once the wait
// for further bytes is over, the rest ends where the bytes end.  The whole run is one press
// of no key.
SkippedRest skip_rest(RunOn rest, std::span<const unsigned char> bytes, bool more_may_follow);

}  // namespace zobrilla
