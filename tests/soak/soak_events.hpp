#pragma once
// What the soak does to the program, as a list of events with a text form that a command
// line can carry, so that a failing list can be run again as it stands.
//
//   "go"        typed printable characters         Left.csi  a key by its variant's name
//   x1b         a byte of a redirected input       .         wait until the program waits
//   resize:20x5 the window's new size              winch     SIGWINCH, the size unchanged
//   stop        stopped, written over by the shell, continued in the foreground
//   eof         the end of a redirected input
//
// A key may carry a cut: "go"| ends a write after it, "go"|1 cuts its bytes after the
// first.  Keys without a cut go out in one write with the keys that follow them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/harness/terminal_size.hpp"

namespace zobrilla::soak {

struct Event {
  enum class Kind { typed, key, wait, resize, repaint_signal, stop, end_of_input };
  static constexpr int joined = -1;  // written with what follows
  static constexpr int cut_after = 0;  // a write ends after it

  Kind kind = Kind::wait;
  std::string text;  // typed: the characters; key: the variant's name
  int cut = joined;  // for typed and key: joined, cut_after, or bytes before the cut
  e2e::TerminalSize size{};  // for resize

  bool is_key() const { return kind == Kind::typed || kind == Kind::key; }
  friend bool operator==(const Event&, const Event&) = default;
};

inline Event event_of(Event::Kind kind) {
  Event event;
  event.kind = kind;
  return event;
}
inline Event typed_event(std::string text) { return {Event::Kind::typed, std::move(text), Event::joined, {}}; }
inline Event key_event(std::string name) { return {Event::Kind::key, std::move(name), Event::joined, {}}; }
inline Event resize_event(e2e::TerminalSize size) { return {Event::Kind::resize, "", Event::joined, size}; }

std::string to_text(const Event& event);
std::string to_text(const std::vector<Event>& events);
// Nothing when the text is not an event list; `error` then says where.
std::optional<std::vector<Event>> parse_events(std::string_view text, std::string& error);
std::optional<e2e::TerminalSize> parse_size(std::string_view text);  // "80x25"
std::string to_text(e2e::TerminalSize size);

}  // namespace zobrilla::soak
