// The failure numbers and the message of each (FailureMessages).
#pragma once
#include <cstdint>

#include "console/text.hpp"
#include "platform/device_fault.hpp"

namespace zobrilla {

using FailureNumber = std::uint8_t;

namespace failure {
inline constexpr FailureNumber out_of_string_space = 14;
inline constexpr FailureNumber input_past_end = 62;
inline constexpr FailureNumber unprintable = 255;
}  // namespace failure

// FailureMessages: the message of a failure number; "Unprintable error" for a number
// without an entry.
TextView failure_message(FailureNumber number);

FailureNumber failure_number_for(DeviceFault fault);

}  // namespace zobrilla
