#pragma once
// What must hold of the screen whenever the program waits, and once it has ended.
#include <optional>
#include <string>

#include "soak/expectation.hpp"
#include "soak/screen_grid.hpp"

namespace zobrilla::soak {

// A broken invariant: which one, and what the screen showed instead.
struct Finding {
  std::string check;
  std::string detail;
};

// Every cell a glyph the program can mean, light grey on black; the bottom line the
// function-key line or blank; the cursor inside the screen and, while the editor waits,
// shown in the shape of the insert mode at the edit position; the answer shown after its
// prompt as the value model has it, with nothing below it; the line above the prompt as
// it was written.
std::optional<Finding> check_waiting_screen(const ScreenGrid& screen, const Expectation& expected);

// The same of the screen the program leaves behind, with what its end wrote last.
std::optional<Finding> check_final_screen(const ScreenGrid& screen, const Expectation& expected);

}  // namespace zobrilla::soak
