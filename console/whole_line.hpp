// The whole line at the start of a redirected input's bytes, which its keyboard takes in one step.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/key_table.hpp"
#include "console/text.hpp"

namespace zobrilla {

// A whole line at the start of keys read ahead as bytes, as the line editor would take it
// key by key: line feeds that do nothing on an empty line, then characters of 32 and up, at
// most 255 of them, which go in group after group at the end without a bell, and Enter.
struct WholeLine {
  std::size_t keys = 0;  // the line feeds, the characters and the carriage return
  TextView text;
};

// None unless a carriage return ends such a line within the bytes.
inline std::optional<WholeLine> whole_line_at_start(TextView bytes) {
  const auto code_at = [bytes](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
  std::size_t first = 0;
  while (first < bytes.size() && key_for_code(code_at(first)).action == KeyAction::insert_mode_off) ++first;
  std::size_t at = first;
  while (at < bytes.size() && is_character_code(code_at(at))) ++at;
  if (at == bytes.size() || at - first > longest_typed_line || key_for_code(code_at(at)).action != KeyAction::accept_line) {
    return std::nullopt;
  }
  return WholeLine{at + 1, TextView(bytes.data() + first, at - first)};
}

}  // namespace zobrilla
