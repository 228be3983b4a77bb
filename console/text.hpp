#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zobrilla {

// A text: 8-bit characters with an explicit length.  A typed answer holds at most 255.
using Text = std::string;
using TextView = std::string_view;

inline constexpr std::size_t longest_typed_line = 255;

}  // namespace zobrilla
