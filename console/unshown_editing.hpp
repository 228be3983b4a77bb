#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "console/edited_line.hpp"
#include "console/keyboard.hpp"
#include "console/screen_output.hpp"
#include "console/start_end.hpp"
#include "console/text.hpp"

namespace zobrilla {

// The position of the first control code (a byte below 32) in the bytes, or their number:
// eight bytes at a time, with no branch for each byte.
inline std::size_t first_control_code(TextView bytes) {
  constexpr std::uint64_t each_byte = 0x0101010101010101;
  constexpr std::uint64_t top_bits = each_byte * 0x80;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, bytes.data() + at, 8);
    // The top bit of every byte below 32, and none below the first such byte.
    const std::uint64_t below_32 = (eight - each_byte * 32) & ~eight & top_bits;
    if (below_32 == 0) continue;
    const auto bits = std::endian::native == std::endian::little ? std::countr_zero(below_32) : std::countl_zero(below_32);
    return at + static_cast<std::size_t>(bits) / 8;
  }
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) >= 32) ++at;
  return at;
}

// A whole line at the start of the keys read ahead, which is the answer as it stands: the
// line feeds before it do nothing on an empty line, and printable characters, at most 255 of
// them, go in group after group at the end without a bell.
struct WholeLine {
  std::size_t keys = 0;  // the line feeds, the characters and the carriage return
  TextView text;
};

// None unless a carriage return ends such a line within the bytes.
inline std::optional<WholeLine> whole_line_at_start(TextView bytes) {
  std::size_t first = 0;
  while (first < bytes.size() && bytes[first] == '\n') ++first;
  const TextView rest = bytes.substr(first, longest_typed_line + 1);
  const std::size_t length = first_control_code(rest);
  if (length == rest.size() || rest[length] != '\r') return std::nullopt;
  return WholeLine{first + length + 1, rest.substr(0, length)};
}

// The line editor where the display shows nothing (both standard streams redirected): the
// keys edit the line as ever, but only the bell and the finished answer can be seen, so
// neither the cursor nor the text's place on the display is kept.
class UnshownEditing {
 public:
  UnshownEditing(ScreenOutput& screen, Keyboard& keyboard, ProgramEnds& ends, bool input_redirected)
      : screen_(screen), keyboard_(keyboard), ends_(ends), input_redirected_(input_redirected) {}

  // As LineEditor::read_line; the line holds until the next call.  Inline: a whole line
  // read ahead is a batch run's every answer.
  TextView read_line() {
    if (const auto whole = whole_line_at_start(keyboard_.bytes_waiting())) {
      keyboard_.take_bytes(whole->keys);
      return enter(whole->text);
    }
    return read_key_by_key();
  }

 private:
  TextView read_key_by_key();
  // The answer goes into the transcript at Enter.
  TextView enter(TextView answer) {
    if (screen_.output_redirected()) screen_.transcript().write(answer);
    return answer;
  }
  void wait_for_key();
  void ring_for(const LineChange& change);
  [[noreturn]] void end_by_break();

  ScreenOutput& screen_;
  Keyboard& keyboard_;
  ProgramEnds& ends_;
  bool input_redirected_;
  EditedLine line_;  // made afresh for every line; kept here for the line it returns
};

}  // namespace zobrilla
