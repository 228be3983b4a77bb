// Decoding one UTF-8 character from the start of some bytes.
#pragma once
#include <span>

#include "platform/decoded_press.hpp"

namespace zobrilla {

// A character typed as UTF-8, from a first byte of 128 or more.  Bytes that are no UTF-8
// are a malformed press; a broken sequence takes only its valid beginning.
DecodedPress decode_utf8_character(std::span<const unsigned char> bytes, bool more_may_follow);

}  // namespace zobrilla
