// The calling point of every service call the dialogue makes, by name: a failure report
// shows the pair of the call that failed, and a pair, once shown in a report, stays with its
// call wherever the call moves in the source.  The first number is the source file's code
// unit, the second the position of the call within it (the line it first stood on).
#pragma once
#include <cstdint>

#include "console/calling_point.hpp"

namespace zobrilla::call_site {

// The code units: one for each source file that calls the services.
inline constexpr std::uint16_t dialogue_flow = 1;
inline constexpr std::uint16_t trait_drawing = 2;

// dialogue_flow: the start, the banner, the go prompt, a turn's heading, the closing lines.
inline constexpr CallingPoint first_clear{dialogue_flow, 0x0031};
inline constexpr CallingPoint banner{dialogue_flow, 0x0012};
inline constexpr CallingPoint banner_gap{dialogue_flow, 0x0013};
inline constexpr CallingPoint go_prompt{dialogue_flow, 0x0018};
inline constexpr CallingPoint go_answer{dialogue_flow, 0x0019};
inline constexpr CallingPoint turn_clear{dialogue_flow, 0x001F};
inline constexpr CallingPoint turn_heading{dialogue_flow, 0x0020};
inline constexpr CallingPoint turn_heading_gap{dialogue_flow, 0x0021};
inline constexpr CallingPoint farewell_gap{dialogue_flow, 0x0026};
inline constexpr CallingPoint farewell{dialogue_flow, 0x0027};
inline constexpr CallingPoint restart_prompt{dialogue_flow, 0x0028};
inline constexpr CallingPoint restart_answer{dialogue_flow, 0x0029};

// trait_drawing: the three traits of an attempt.
inline constexpr CallingPoint first_trait{trait_drawing, 0x0024};
inline constexpr CallingPoint second_trait{trait_drawing, 0x0026};
inline constexpr CallingPoint third_trait{trait_drawing, 0x0028};

}  // namespace zobrilla::call_site
