// Key events of the console read one by one and handed on as bytes, press by press.
#include "platform/windows/console_keys.hpp"

#include <algorithm>

#include "platform/windows/console_breaks.hpp"

namespace zobrilla {
namespace {

constexpr unsigned char escape = 27;

bool begins_with_escape(const PressBytes& press) {
  return press.size() > 0 && static_cast<unsigned char>(press.view()[0]) == escape;
}

}  // namespace

// The next press: a repeat of the last key, or the next key event that sends something.
// Events that send nothing (releases, a modifier alone, the mouse, the focus) are passed over.
ConsoleKeySource::Next ConsoleKeySource::take_next_press(PressBytes& press) {
  if (repeats_left_ > 0) {
    --repeats_left_;
    press = repeated_;
    return Next::press;
  }
  for (;;) {
    INPUT_RECORD record{};
    switch (input_.take(record)) {
      case ConsoleInput::Take::fault: return Next::fault;
      case ConsoleInput::Take::none: return Next::none;
      case ConsoleInput::Take::event: break;
    }
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      watch_.note_resize();
      return Next::resized;
    }
    if (record.EventType != KEY_EVENT) continue;
    press = key_event_bytes(record.Event.KeyEvent, surrogate_);
    if (press.size() == 0) continue;
    repeated_ = press;
    repeats_left_ = std::max<unsigned>(record.Event.KeyEvent.wRepeatCount, 1) - 1;
    return Next::press;
  }
}

// The held press, or as much of it as there is room for.  The read ends behind a press that
// begins with Esc, and behind one cut short.
std::size_t ConsoleKeySource::give_held(std::span<unsigned char> into, bool& read_ends) {
  const std::string_view rest = held_.view().substr(held_from_);
  const std::size_t count = std::min(rest.size(), into.size());
  std::copy_n(rest.begin(), count, into.begin());
  held_from_ += count;
  read_ends = begins_with_escape(held_) || held_from_ < held_.size();
  held_cut_ = held_from_ < held_.size();
  if (!held_cut_) {
    held_ = {};
    held_from_ = 0;
  }
  return count;
}

ReadOutcome ConsoleKeySource::read(std::span<unsigned char> into) {
  if (into.empty()) return {ReadOutcome::Kind::data, 0};
  std::size_t filled = 0;
  bool read_ends = false;
  if (held_.size() > 0) {
    filled = give_held(into, read_ends);
    if (read_ends) return {ReadOutcome::Kind::data, filled};
  }
  for (;;) {
    if (filled == 0 && console_breaks::take_pending_break()) {
      into[0] = interrupt_code;
      return {ReadOutcome::Kind::data, 1};
    }
    PressBytes press;
    switch (take_next_press(press)) {
      case Next::fault: return {ReadOutcome::Kind::fault, 0, DeviceFault::other};
      case Next::resized:
        if (filled == 0) return {ReadOutcome::Kind::interrupted};
        return {ReadOutcome::Kind::data, filled};
      case Next::none:
        if (filled > 0) return {ReadOutcome::Kind::data, filled};
        if (!input_.wait(break_event_)) return {ReadOutcome::Kind::fault, 0, DeviceFault::other};
        continue;
      case Next::press: break;
    }
    held_ = press;
    held_from_ = 0;
    // A press that does not fit behind others waits whole for the next read.
    if (filled > 0 && press.size() > into.size() - filled) return {ReadOutcome::Kind::data, filled};
    filled += give_held(into.subspan(filled), read_ends);
    if (read_ends || filled == into.size()) return {ReadOutcome::Kind::data, filled};
  }
}

bool ConsoleKeySource::readable_within(std::chrono::milliseconds wait) {
  if (held_cut_) return true;
  if (wait.count() > 0) return false;
  if (held_.size() > 0) return true;
  PressBytes press;
  for (;;) {
    switch (take_next_press(press)) {
      case Next::press:
        held_ = press;
        held_from_ = 0;
        return true;
      case Next::resized: continue;  // noted for the next write
      case Next::none: return console_breaks::break_pending();
      case Next::fault: return true;  // the read reports it
    }
  }
}

// A break the console raised is a key typed like the others: Ctrl+Break raises one whatever
// the mode, and may come as a key event as well.
void ConsoleKeySource::discard_typed_ahead() {
  input_.discard();
  console_breaks::take_pending_break();
  held_ = {};
  held_from_ = 0;
  held_cut_ = false;
  repeats_left_ = 0;
  surrogate_ = {};
}

}  // namespace zobrilla
