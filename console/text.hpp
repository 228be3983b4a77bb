// Texts: 8-bit characters with an explicit length, and the few helpers they need.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zobrilla {

// A text: 8-bit characters with an explicit length.  A typed answer holds at most 255.
using Text = std::string;
using TextView = std::string_view;

inline constexpr std::size_t longest_typed_line = 255;

// True when the text holds the byte.  Looked at 4 bytes at a time (the last 4 may overlap
// the ones before), since a call of memchr costs more than the short texts answers are.
inline bool holds_byte(TextView text, char byte) {
  const std::size_t size = text.size();
  if (size < 4) return size != 0 && (text[0] == byte || text[size / 2] == byte || text[size - 1] == byte);
  const std::uint32_t ones = 0x01010101U, highs = 0x80808080U;
  const std::uint32_t pattern = ones * static_cast<std::uint8_t>(byte);
  // A word has a byte equal to the pattern's exactly when the exclusive or has a zero byte.
  const auto holds = [&](std::size_t at) {
    std::uint32_t word;
    std::memcpy(&word, text.data() + at, 4);
    word ^= pattern;
    return ((word - ones) & ~word & highs) != 0;
  };
  for (std::size_t at = 0; at + 4 < size; at += 4) {
    if (holds(at)) return true;
  }
  return holds(size - 4);
}

}  // namespace zobrilla
