// The terminal's key decoder on arbitrary bytes cut into arbitrary reads.  Properties:
// every decode takes at least one byte and never more than it was given; once no more bytes
// may follow, nothing is left undecided; only a sequence of the longest length runs on, and
// its rest ends once no more bytes may follow; no press of a sequence that begins with Esc or
// an 8-bit introducer is a character in the editor's key table (but for the keypad's); and
// bytes decode to the same presses however they are split across reads.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/key_table.hpp"
#include "platform/key_decoder.hpp"
#include "support/property.hpp"

namespace {

using zobrilla::DecodedPress;
using zobrilla::KeyAction;
using zobrilla::KeyPress;
using zobrilla::RunOn;
using zobrilla::SkippedRest;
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

// The bytes that begin a sequence: Esc, and the 8-bit forms of CSI, SS3, OSC, DCS, SOS,
// PM and APC.
bool begins_a_sequence(unsigned char byte) {
  constexpr unsigned char introducers[] = {0x1B, 0x9B, 0x8F, 0x9D, 0x90, 0x98, 0x9E, 0x9F};
  return std::find(std::begin(introducers), std::end(introducers), byte) != std::end(introducers);
}

DecodedPress checked_decode(Bytes bytes, bool more_may_follow) {
  const DecodedPress decoded = zobrilla::decode_key_press(bytes, more_may_follow);
  if (decoded.status == DecodedPress::Status::need_more) {
    require(more_may_follow, "without more bytes to come, every byte is decided");
    return decoded;
  }
  require(decoded.length >= 1 && decoded.length <= bytes.size(), "a key takes between one byte and all of them");
  if (decoded.status == DecodedPress::Status::runs_on) {
    require(begins_a_sequence(bytes[0]) && bytes.size() >= zobrilla::longest_sequence,
            "only a sequence of the longest length runs on", hex_of(bytes.first(decoded.length)));
    return decoded;
  }
  // The application keypad's SS3 keys (Esc O p: the digit 0, also with a modifier
  // parameter) stand for characters; no other sequence does.
  const bool keypad_key = bytes[0] == 0x8F || (decoded.length > 1 && bytes[0] == 0x1B && bytes[1] == 'O');
  if (begins_a_sequence(bytes[0]) && !keypad_key)
    require(zobrilla::key_for_press(decoded.press).action != KeyAction::character,
            "no byte of an escape sequence is taken as a character", hex_of(bytes.first(decoded.length)));
  return decoded;
}

SkippedRest checked_skip(RunOn rest, Bytes bytes, bool more_may_follow) {
  const SkippedRest skipped = zobrilla::skip_rest(rest, bytes, more_may_follow);
  require(skipped.length <= bytes.size(), "a rest takes no more bytes than it was given");
  require(skipped.ended || more_may_follow, "without more bytes to come, a rest ends");
  require(skipped.ended || skipped.length + 1 >= bytes.size(), "a rest that goes on takes all but an Esc at the end");
  return skipped;
}

// The presses of `bytes` when they arrive in the reads `cuts` describes; after the last read
// the wait for more runs out.  A sequence that runs on is one press of no key, its rest
// skipped as it comes.
std::vector<KeyPress> presses_read_in(Bytes bytes, Bytes cuts) {
  std::vector<KeyPress> presses;
  std::size_t arrived = 0, taken = 0, reads = 0;
  std::optional<RunOn> running_on;
  const auto next_read = [&] {
    const std::size_t more = reads < cuts.size() ? 1 + cuts[reads] % 8 : bytes.size();
    arrived = std::min(bytes.size(), arrived + more);
    ++reads;
  };
  next_read();
  while (taken < bytes.size() || running_on) {
    const bool more_may_follow = arrived < bytes.size();
    const Bytes pending = bytes.subspan(taken, arrived - taken);
    if (running_on) {
      const SkippedRest skipped = checked_skip(*running_on, pending, more_may_follow);
      taken += skipped.length;
      if (skipped.ended) {
        presses.push_back(zobrilla::no_key_press());
        running_on.reset();
      } else {
        next_read();
      }
      continue;
    }
    if (pending.empty()) {
      next_read();
      continue;
    }
    const DecodedPress decoded = checked_decode(pending, more_may_follow);
    if (decoded.status == DecodedPress::Status::need_more) {
      next_read();
      continue;
    }
    if (decoded.status == DecodedPress::Status::runs_on) running_on = decoded.rest;
    else presses.push_back(decoded.press);
    taken += decoded.length;
  }
  return presses;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first half is what the keyboard sent, the second how it is cut into reads.
  const Bytes all(data, size);
  const Bytes bytes = all.first(size / 2 + size % 2);
  const Bytes cuts = all.subspan(bytes.size());
  if (bytes.empty()) return 0;
  const std::vector<KeyPress> at_once = presses_read_in(bytes, {});
  const std::vector<KeyPress> split = presses_read_in(bytes, cuts);
  const auto listed = [](const std::vector<KeyPress>& presses) {
    std::string shown;
    for (const KeyPress& press : presses) {
      shown += std::to_string(static_cast<int>(press.kind)) + ":" + std::to_string(press.code) + ":" +
               std::to_string(static_cast<int>(press.key)) + ":" + std::to_string(press.modifiers.held) + " ";
    }
    return shown;
  };
  require(split == at_once, "presses decode the same however the reads split them",
          "bytes " + hex_of(bytes) + "\nat once " + listed(at_once) + "\nsplit   " + listed(split));
  return 0;
}
