// The glyphs of the 8-bit codes, and the code a typed Unicode character stands for.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace zobrilla {

// The glyph a PC text display shows for an 8-bit character code, as UTF-8: one column
// wide, never a control code.  Codes 32 to 126 are themselves.
std::string_view glyph_for(unsigned char code);

// True for the codes that are their own glyph and can go to a terminal unchanged.
constexpr bool shown_as_itself(unsigned char code) { return code >= 32 && code < 127; }

// The reverse: the code whose glyph is the Unicode character `code_point`, or nothing when
// the set has no such glyph.  Typed UTF-8 characters become one-column 8-bit characters
// through it.  The code 0 is never given.
std::optional<std::uint8_t> cp437_code_for(char32_t code_point);

}  // namespace zobrilla
