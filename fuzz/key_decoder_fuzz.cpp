// The terminal's key decoder on arbitrary bytes cut into arbitrary reads.  Properties:
// every call takes at least one byte and never more than it was given; once no more bytes
// may follow, nothing is left undecided; a sequence that begins with Esc never yields a
// character (but for the keypad's); and bytes decode to the same keys however they are split across reads.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/key_decoder.hpp"
#include "support/property.hpp"

namespace {

using zobrilla::DecodedKey;
using zobrilla::Key;
using zobrilla::KeyName;
using zobrilla::fuzzing::require;

using Bytes = std::span<const unsigned char>;

std::string hex_of(Bytes bytes) {
  std::string shown;
  for (const unsigned char byte : bytes) {
    constexpr char digits[] = "0123456789ABCDEF";
    shown += digits[byte >> 4];
    shown += digits[byte & 15];
    shown += ' ';
  }
  return shown;
}

DecodedKey checked_decode(Bytes bytes, bool more_may_follow) {
  const DecodedKey decoded = zobrilla::decode_key(bytes, more_may_follow);
  if (decoded.status == DecodedKey::Status::need_more) {
    require(more_may_follow, "without more bytes to come, every byte is decided");
    return decoded;
  }
  require(decoded.length >= 1 && decoded.length <= bytes.size(), "a key takes between one byte and all of them");
  // The application keypad's SS3 keys (Esc O p: the digit 0, also with a modifier
  // parameter) stand for characters; no other sequence does.
  const bool keypad_key = decoded.length > 1 && bytes[1] == 'O';
  if (decoded.length > 1 && bytes[0] == 0x1B && !keypad_key)
    require(decoded.key.name != KeyName::character, "no byte of an escape sequence is taken as a character",
            hex_of(bytes.first(decoded.length)));
  return decoded;
}

// The keys of `bytes` when they arrive in the reads `cuts` describes; after the last read
// the wait for more runs out.
std::vector<Key> keys_read_in(Bytes bytes, Bytes cuts) {
  std::vector<Key> keys;
  std::size_t arrived = 0, taken = 0, reads = 0;
  const auto next_read = [&] {
    const std::size_t more = reads < cuts.size() ? 1 + cuts[reads] % 8 : bytes.size();
    arrived = std::min(bytes.size(), arrived + more);
    ++reads;
  };
  next_read();
  while (taken < bytes.size()) {
    const bool more_may_follow = arrived < bytes.size();
    if (taken == arrived) {
      next_read();
      continue;
    }
    const DecodedKey decoded = checked_decode(bytes.subspan(taken, arrived - taken), more_may_follow);
    if (decoded.status == DecodedKey::Status::need_more) {
      next_read();
      continue;
    }
    keys.push_back(decoded.key);
    taken += decoded.length;
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first half is what the keyboard sent, the second how it is cut into reads.
  const Bytes all(data, size);
  const Bytes bytes = all.first(size / 2 + size % 2);
  const Bytes cuts = all.subspan(bytes.size());
  if (bytes.empty()) return 0;
  const std::vector<Key> at_once = keys_read_in(bytes, {});
  const std::vector<Key> split = keys_read_in(bytes, cuts);
  const auto listed = [](const std::vector<Key>& keys) {
    std::string shown;
    for (const Key& key : keys) shown += std::to_string(static_cast<int>(key.name)) + ":" + std::to_string(key.code) + " ";
    return shown;
  };
  require(split == at_once, "keys decode the same however the reads split them",
          "bytes " + hex_of(bytes) + "\nat once " + listed(at_once) + "\nsplit   " + listed(split));
  return 0;
}
