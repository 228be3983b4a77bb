// Calling points: where in the dialogue's code a service was called, for the failure report.
#pragma once
#include <cstdint>

namespace zobrilla {

// Where in the dialogue's code a service was called, shown in the failure report: the code
// unit the call is made from and the call's position within it.  The dialogue names a fixed
// pair for each of its call sites, and every service call that can fail takes one, so that
// a call without one does not compile.
struct CallingPoint {
  std::uint16_t code_unit = 0;
  std::uint16_t position = 0;

  friend bool operator==(const CallingPoint&, const CallingPoint&) = default;
};

}  // namespace zobrilla
