#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zobrilla::e2e {

// Bytes for a message a person reads: printable ASCII as it is, every other byte (and the
// backslash) as \xNN, with a line break after each \x0A so that a transcript keeps its lines.
std::string escaped(std::string_view bytes);

// The last `count` bytes, escaped, with "..." in front when earlier ones were left out.
std::string escaped_tail(std::string_view bytes, std::size_t count);

}  // namespace zobrilla::e2e
