// The page's streams: the terminal emulator as standard output, the page's keys as standard input.
#include "platform/web/page_streams.hpp"

#include <emscripten.h>

namespace zobrilla {
namespace {

// The page's side of the streams is the object `keys` and the function `writeToTerminal`
// that the page hands to the module.

// 0 when the page's terminal refuses the bytes: what it throws must not unwind the
// program's stack, which knows only its own exceptions.
EM_JS(int, hand_to_terminal, (const char* bytes, int count), {
  try {
    Module.writeToTerminal(HEAPU8.slice(bytes, bytes + count));
    return 1;
  } catch (refusal) {
    return 0;
  }
});

// At least one byte, at most `capacity`, once some have come; none when the page's
// terminal changes size first.
EM_ASYNC_JS(int, take_keys_when_typed, (unsigned char* into, int capacity), {
  const bytes = await Module.keys.take(capacity, () => Module.screen.changed);
  HEAPU8.set(bytes, into);
  return bytes.length;
});

EM_JS(int, keys_waiting, (), { return Module.keys.waiting() ? 1 : 0; });

EM_JS(int, press_unfinished, (), { return Module.keys.pressUnfinished() ? 1 : 0; });

EM_JS(void, drop_typed_keys, (), { Module.keys.discard(); });

}  // namespace

std::optional<DeviceFault> PageTerminalSink::write(std::string_view bytes) {
  if (bytes.empty() || hand_to_terminal(bytes.data(), static_cast<int>(bytes.size())) != 0) return std::nullopt;
  return DeviceFault::other;  // as the input/output error of a terminal that fails
}

ReadOutcome PageKeySource::read(std::span<unsigned char> into) {
  if (into.empty()) return {.kind = ReadOutcome::Kind::data, .count = 0};
  const int count = take_keys_when_typed(into.data(), static_cast<int>(into.size()));
  if (count == 0) return {.kind = ReadOutcome::Kind::interrupted};
  return {.kind = ReadOutcome::Kind::data, .count = static_cast<std::size_t>(count)};
}

// A zero wait only looks, without giving the page a turn.  A longer one is a wait for the
// rest of a press: the page knows at once whether it is there.
bool PageKeySource::readable_within(std::chrono::milliseconds wait) {
  if (wait.count() <= 0) return keys_waiting() != 0;
  return press_unfinished() != 0;
}

void PageKeySource::discard_typed_ahead() { drop_typed_keys(); }

}  // namespace zobrilla
