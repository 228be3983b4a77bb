#pragma once
#include <cstddef>

#include "console/keys.hpp"
#include "console/text.hpp"

namespace zobrilla {

// Where the line editor's keys come from: the terminal's keyboard, or a redirected
// standard input one byte a key.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for the next key.  KeyName::end_of_input when a redirected standard input ends;
  // a fault of the device goes to the device-failure handling and does not come back.
  virtual Key next_key() = 0;
  // True when another key can be read without waiting.
  virtual bool key_waiting() = 0;
  // Drops every key typed ahead and not yet read.
  virtual void discard_typed_ahead() = 0;
  // The end of the run: input read ahead but not taken is given back to its stream.
  virtual void give_back_read_ahead() = 0;

  // Keys that arrive as bytes, one a key (a redirected standard input), can be looked at
  // in the bytes read ahead: the keys next_key would give next, in their order.  Empty
  // when none are read ahead, when the keys are no bytes, or when a break waits: next_key
  // takes that first.  The view holds until the next call of next_key.
  virtual TextView bytes_waiting() { return {}; }
  // Takes the first `count` keys of bytes_waiting() as next_key would, one by one.
  virtual void take_bytes(std::size_t count) { static_cast<void>(count); }
};

}  // namespace zobrilla
