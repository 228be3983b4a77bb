// The operating system's break checking: read, switched off and restored.
#pragma once

namespace zobrilla {

// The terminal's own break checking: its line discipline and the signals its keys raise.
class BreakChecking {
 public:
  virtual ~BreakChecking() = default;
  // Remembers the setting it finds and switches it off: keys arrive one by one, unechoed,
  // and the break key is a key like any other.
  virtual void switch_off() = 0;
  // Puts back the modes of the keys that switch_off asked of the terminal, ahead of the
  // display's last bytes, which then place the cursor wherever a terminal read them as a
  // move.  restore() does it too, where this has not run.
  virtual void give_back_key_modes() {}
  // Puts back what switch_off found.
  virtual void restore() = 0;
  // A break the terminal raised as a signal (its keyboard is not standard input), taken
  // as a pending break key: true once per break.
  virtual bool take_break() = 0;
};

}  // namespace zobrilla
