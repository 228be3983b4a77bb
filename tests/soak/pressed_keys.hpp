#pragma once
#include <optional>
#include <string>
#include <vector>

#include "console/keys.hpp"
#include "soak/expectation.hpp"
#include "soak/soak_events.hpp"

namespace zobrilla::soak {

// One key of an event: the bytes that go out for it and what the editor makes of it.
struct PressedKey {
  std::string bytes;
  Key meaning;
  bool needs_pause_after = false;  // a lone Esc
};

// The keys of a typed or key event on this keyboard, or nothing when it has no such key.
std::optional<std::vector<PressedKey>> keys_of(const Event& event, InputKind input);

}  // namespace zobrilla::soak
