// Calling points: where in the dialogue's code a service was called, for the failure report.
#pragma once
#include <cstdint>

namespace zobrilla {

// A code unit of the dialogue.  The dialogue numbers its own units: every service call
// names the unit it is made from, so that a call without one does not compile.
struct CodeUnit {
  std::uint16_t number = 0;
};

// Where in the dialogue's code a service was called: its code unit and the position just
// after the call, which is the line the call stands on.  Shown in the failure report.
struct CallingPoint {
  std::uint16_t code_unit = 0;
  std::uint16_t position = 0;

  static constexpr CallingPoint at(CodeUnit unit, unsigned line) {
    return {unit.number, static_cast<std::uint16_t>(line)};
  }

  friend bool operator==(const CallingPoint&, const CallingPoint&) = default;
};

}  // namespace zobrilla
