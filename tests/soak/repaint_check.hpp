#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "soak/screen_grid.hpp"
#include "soak/screen_invariants.hpp"

namespace zobrilla::soak {

// A repaint draws the whole screen from scratch: its bytes alone, fed to a fresh emulator
// of the same size that shows junk in other colours, give the screen the running emulator
// had before it (cells, colours, the cursor's place and whether it is shown).
std::optional<Finding> check_repaint(const ScreenGrid& before, std::string_view repaint_bytes, std::uint64_t junk_choice);

}  // namespace zobrilla::soak
