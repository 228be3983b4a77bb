#pragma once
#include "console/keys.hpp"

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
  // The end of the run: input read ahead but not taken is returned to its stream.
  virtual void return_unread_input() = 0;
};

}  // namespace zobrilla
