// The line editor's source of keys: the interface of the keyboards.
#pragma once
#include "console/keys.hpp"
#include "console/text.hpp"

namespace zobrilla {

// Where the line editor's keys come from: the terminal's keyboard, or a redirected
// standard input one byte a key.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for the next key.  KeyAction::end_of_input when a redirected standard input ends;
  // a fault of the device goes to the device-failure handling and does not come back.
  virtual Key next_key() = 0;
  // True when another key can be read without waiting.
  virtual bool key_waiting() = 0;
  virtual void discard_typed_ahead() = 0;
  // The end of the run: input read ahead but not taken is returned to its stream.
  virtual void return_unread_input() = 0;
  // A whole line read ahead, taken in one step where nothing shows the keys: `text` becomes
  // what its keys, taken one by one, would leave on an empty line at Enter, and holds until
  // the next call of the keyboard.  False when no such line waits, and always false from a
  // keyboard that cannot look ahead; the editor then takes the keys one by one.
  virtual bool take_whole_line(TextView& text) {
    static_cast<void>(text);
    return false;
  }
};

}  // namespace zobrilla
