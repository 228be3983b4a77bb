/*
 * Writes keys, key presses and decoder results as readable text. GoogleTest finds these overloads
 * through the namespace of the argument's type, so they have to stand beside the types they print.
 * A decoded press is printed through the overload for KeyPress, with its length added.
 */
#pragma once
#include <ostream>

#include "console/keys.hpp"
#include "platform/key_decoder.hpp"

namespace zobrilla {

// Keys as test failures show them.
inline void PrintTo(const Key& key, std::ostream* out) {
  *out << "Key{" << static_cast<int>(key.action) << ", " << static_cast<int>(key.code) << "}";
}

inline void PrintTo(const KeyPress& press, std::ostream* out) {
  // Indexed by the value of press.kind, so the names must keep the order of the enumerators.
  constexpr const char* kinds[] = {"character", "named", "no key", "malformed"};
  *out << "KeyPress{" << kinds[static_cast<int>(press.kind)];
  // std::hex stays set on the stream; without std::dec the modifiers and the byte count after it
  // would come out in hexadecimal.
  if (press.kind == KeyPress::Kind::character) *out << " U+" << std::hex << static_cast<unsigned>(press.code) << std::dec;
  if (press.kind == KeyPress::Kind::named) *out << " key " << static_cast<int>(press.key);
  if (!press.modifiers.none()) *out << " modifiers " << static_cast<int>(press.modifiers.held);
  *out << "}";
}

inline void PrintTo(const DecodedPress& decoded, std::ostream* out) {
  if (decoded.status == DecodedPress::Status::need_more) {
    *out << "need more";
    return;
  }
  if (decoded.status == DecodedPress::Status::runs_on) {
    *out << "runs on after " << decoded.length << " bytes, " << (decoded.rest.kind == RunOn::Kind::control_sequence ? "sequence" : "string")
         << (decoded.rest.bell_ends ? " ended by BEL" : "") << (decoded.rest.eight_bit ? " begun in 8 bits" : "");
    return;
  }
  // Reached only with a status other than the two above; a one-byte 0x41 prints as
  // "KeyPress{character U+41} of 1 bytes".
  PrintTo(decoded.press, out);
  *out << " of " << decoded.length << " bytes";
}

inline void PrintTo(const SkippedRest& skipped, std::ostream* out) {
  *out << (skipped.ended ? "ended" : "going on") << " after " << skipped.length << " bytes";
}

}  // namespace zobrilla
