#pragma once
#include "console/calling_point.hpp"

namespace zobrilla::code_unit {

// The dialogue's code units as its failure reports number them: one for each source file
// that calls the services.  A number, once shown in a report, stays with its file.
inline constexpr CodeUnit dialogue_flow{1};
inline constexpr CodeUnit trait_drawing{2};

}  // namespace zobrilla::code_unit
