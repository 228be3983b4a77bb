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

// A calling point as the services note it for every call: both halves in one word, which
// one store of a constant writes.
class NotedCall {
 public:
  constexpr NotedCall() = default;
  constexpr explicit NotedCall(CallingPoint call)
      : word_(static_cast<std::uint32_t>(call.code_unit) | static_cast<std::uint32_t>(call.position) << 16) {}
  constexpr CallingPoint call() const {
    return {static_cast<std::uint16_t>(word_ & 0xFFFF), static_cast<std::uint16_t>(word_ >> 16)};
  }

 private:
  std::uint32_t word_ = 0;
};

}  // namespace zobrilla
