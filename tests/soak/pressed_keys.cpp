/*
 * Turns a soak event into the keys to press: a typed text becomes one key for each character, a
 * key event a single key looked up by name for the kind of input in use. Each key carries the
 * bytes to send together with the meaning to expect.
 */
#include "soak/pressed_keys.hpp"

#include "soak/key_variants.hpp"

namespace zobrilla::soak {
namespace {

std::optional<PressedKey> key_named(std::string_view name, InputKind input) {
  const KeyVariant* variant = find_terminal_variant(name);
  if (input == InputKind::terminal) {
    if (!variant) return std::nullopt;
    return PressedKey{variant->bytes, variant->meaning, variant->needs_pause_after};
  }
  // A redirected input knows no sequences: each byte is the key with its code.
  std::optional<std::uint8_t> byte = byte_of_variant(name);
  // A terminal name serves here too if it stands for one byte, but the meaning is then that of the
  // byte: Backspace becomes character 127. Left, with three bytes, gives no key.
  if (!byte && variant && variant->bytes.size() == 1) byte = static_cast<std::uint8_t>(variant->bytes[0]);
  if (!byte) return std::nullopt;
  return PressedKey{std::string(1, static_cast<char>(*byte)), key_of_byte(*byte)};
}

}  // namespace

std::optional<std::vector<PressedKey>> keys_of(const Event& event, InputKind input) {
  if (event.kind == Event::Kind::typed) {
    std::vector<PressedKey> keys;
    for (const char character : event.text) {
      const auto byte = static_cast<unsigned char>(character);
      // One character outside 32 to 126 rejects the whole text. An empty text gives an empty list,
      // not nothing.
      if (byte < 32 || byte > 126) return std::nullopt;
      keys.push_back({std::string(1, character), typed_key(character)});
    }
    return keys;
  }
  if (event.kind != Event::Kind::key) return std::nullopt;
  const auto key = key_named(event.text, input);
  if (!key) return std::nullopt;
  return std::vector<PressedKey>{*key};
}

}  // namespace zobrilla::soak
