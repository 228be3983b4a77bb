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

// The eight bytes at `at` of a text that has them, as one word.
inline std::uint64_t word_of(TextView text, std::size_t at) {
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + at, sizeof word);
  return word;
}

// The first four bytes of a text of 4 to 8 and its last four, which overlap below 8, as one
// word: every byte of the text is in it.
inline std::uint64_t ends_of_short(TextView text) {
  std::uint32_t first = 0, last = 0;
  std::memcpy(&first, text.data(), sizeof first);
  std::memcpy(&last, text.data() + text.size() - sizeof last, sizeof last);
  return first | std::uint64_t{last} << 32;
}

}  // namespace zobrilla
