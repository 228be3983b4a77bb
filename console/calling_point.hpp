#pragma once
#include <cstdint>
#include <source_location>
#include <string_view>

namespace zobrilla {

// Where in the dialogue's code a service was called: its code unit and the position just
// after the call.  Shown in the failure report.
struct CallingPoint {
  std::uint16_t code_unit = 0;
  std::uint16_t position = 0;

  static CallingPoint of(const std::source_location& call) {
    return {code_unit_of(call.file_name()), static_cast<std::uint16_t>(call.line())};
  }

  friend bool operator==(const CallingPoint&, const CallingPoint&) = default;

 private:
  static std::uint16_t code_unit_of(std::string_view file) {
    const auto slash = file.find_last_of("/\\");
    if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
    if (file == "dialogue_flow.cpp") return 1;
    if (file == "trait_drawing.cpp") return 2;
    return 0;
  }
};

}  // namespace zobrilla
