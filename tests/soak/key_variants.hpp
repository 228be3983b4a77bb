#pragma once
// The keys the soak presses, each in the bytes a real terminal sends for it, with what the
// line editor must make of it.  The meanings are written down here from the key table, not
// taken from the program's decoder: the soak checks the decoder too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.hpp"

namespace zobrilla::soak {

struct KeyVariant {
  std::string name;  // how an event list names it
  std::string bytes;
  Key meaning;
  // A lone Esc: only a pause after it makes it the Esc key (without one it is Alt with
  // the next key), so nothing may follow it in the same burst.
  bool needs_pause_after = false;
};

// Every variant a terminal's keyboard sends, named keys and typed characters alike.
const std::vector<KeyVariant>& terminal_variants();
const KeyVariant* find_terminal_variant(std::string_view name);

// A byte of a redirected standard input, which is the key with that code: "x1b" for 27.
std::string byte_variant_name(std::uint8_t byte);
std::optional<std::uint8_t> byte_of_variant(std::string_view name);
Key key_of_byte(std::uint8_t byte);

// A printable ASCII character typed on either keyboard.
inline Key typed_key(char character) { return {KeyAction::character, static_cast<std::uint8_t>(character)}; }

}  // namespace zobrilla::soak
