// The wait for a sequence's rest: lengthened once the link is seen to split a sequence.
#include "console/sequence_wait.hpp"

#include <algorithm>

#include "platform/key_decoder.hpp"

namespace zobrilla {
namespace {

constexpr unsigned char escape_byte = 0x1b;

// A press that a link splits and a person does not type: a key of the cursor pad or a
// function key, or a character of more than one byte.  Esc and then a key is how a person
// types Alt with it.
bool split_by_the_link(const KeyPress& press) {
  if (press.kind == KeyPress::Kind::named) return true;
  return press.kind == KeyPress::Kind::character && !press.modifiers.has(Modifiers::alt);
}

}  // namespace

void SequenceWait::ran_out(std::span<const unsigned char> unfinished, Time came) {
  stop_watching();
  if (unfinished.empty() || unfinished.size() >= watched_.size()) return;
  std::copy(unfinished.begin(), unfinished.end(), watched_.begin());
  watched_length_ = ran_out_length_ = unfinished.size();
  last_came_ = came;
  widest_gap_ = Time{0};
}

void SequenceWait::came(std::span<const unsigned char> bytes, Time at) {
  if (watched_length_ == 0 || bytes.empty()) return;
  const Time gap = at - last_came_;
  if (gap > at_once || gap < Time{0}) return stop_watching();
  // An Esc that begins what follows is a key of its own after the Esc the wait ran out on
  // (Esc, then an arrow key), not the rest of it.
  if (watched_length_ == ran_out_length_ && bytes[0] == escape_byte) return stop_watching();
  widest_gap_ = std::max(widest_gap_, gap);
  last_came_ = at;
  const std::size_t added = std::min(bytes.size(), watched_.size() - watched_length_);
  std::copy_n(bytes.begin(), added, watched_.begin() + static_cast<long>(watched_length_));
  watched_length_ += added;
  learn_from_watched();
}

void SequenceWait::learn_from_watched() {
  const std::span<const unsigned char> watched(watched_.data(), watched_length_);
  const bool more_may_follow = watched_length_ < watched_.size();
  const DecodedPress decoded = decode_key_press(watched, more_may_follow);
  if (decoded.status == DecodedPress::Status::need_more) return;
  stop_watching();
  if (decoded.status != DecodedPress::Status::press || decoded.length <= ran_out_length_) return;
  if (!split_by_the_link(decoded.press)) return;
  length_ = std::clamp(widest_gap_ * gaps_waited, length_, longest);
}

}  // namespace zobrilla
