#pragma once
#include <bit>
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

// Texts searched eight bytes at a time: a batch run searches every answer for its end and for
// a comma, and a loop over the bytes took a fifth of its time (bench/run).
namespace eight_at_a_time {

inline constexpr std::uint64_t each_byte = 0x0101010101010101;

inline std::uint64_t word_at(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}
// The top bit of the first byte of the word below `limit` (at most 128) is set, and none of
// the bytes before it; the later bytes do not count.
constexpr std::uint64_t below(std::uint64_t word, unsigned limit) {
  return (word - each_byte * limit) & ~word & (each_byte * 0x80);
}
constexpr std::size_t first_byte_of(std::uint64_t marks) {
  const int bits = std::endian::native == std::endian::little ? std::countr_zero(marks) : std::countl_zero(marks);
  return static_cast<std::size_t>(bits) / 8;
}

}  // namespace eight_at_a_time

// The position of the first byte of the text below `limit` (at most 128), or the text's size.
inline std::size_t first_byte_below(TextView text, unsigned limit) {
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    const std::uint64_t marks = eight_at_a_time::below(eight_at_a_time::word_at(text.data() + at), limit);
    if (marks != 0) return at + eight_at_a_time::first_byte_of(marks);
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) >= limit) ++at;
  return at;
}

// Whether the byte occurs in the text.  A text of 4 to 8 bytes is read as its first four and
// its last four, which cover it.
inline bool contains_byte(TextView text, char byte) {
  using namespace eight_at_a_time;
  const std::uint64_t pattern = each_byte * static_cast<unsigned char>(byte);
  const auto in_word = [pattern](std::uint64_t word) { return below(word ^ pattern, 1) != 0; };
  const std::size_t size = text.size();
  if (size < 4) return size > 0 && (text[0] == byte || text[size / 2] == byte || text[size - 1] == byte);
  if (size <= 8) {
    std::uint32_t first = 0, last = 0;
    std::memcpy(&first, text.data(), 4);
    std::memcpy(&last, text.data() + size - 4, 4);
    return in_word(first | std::uint64_t{last} << 32);
  }
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    if (in_word(word_at(text.data() + at))) return true;
  }
  return in_word(word_at(text.data() + size - 8));
}

}  // namespace zobrilla
