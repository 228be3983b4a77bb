#pragma once
// The device-failure handling of a test in which no device fails: a failure there is the
// test's own fault, and stops it.
#include <stdexcept>

#include "console/device_failure.hpp"

namespace zobrilla::testing {

struct NoFailures final : DeviceFailureHandling {
  [[noreturn]] void device_failed(DeviceFault) override { throw std::logic_error("no device fails here"); }
};

}  // namespace zobrilla::testing
