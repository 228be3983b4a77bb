#pragma once
#include <cstdint>
#include <optional>

namespace zobrilla {

// The code of the display's character set (code page 437) that shows the Unicode character
// `code_point`, or nothing when the set has no such glyph.  Typed UTF-8 characters become
// one-column 8-bit characters through it.  The code 0 is never given.
std::optional<std::uint8_t> cp437_code_for(char32_t code_point);

}  // namespace zobrilla
