// The handling of a fault of the device behind a standard stream.
#pragma once
#include "platform/device_fault.hpp"

namespace zobrilla {

// Put in place at start: a fault of the device behind a standard stream ends the program
// with the failure report.
class DeviceFailureHandling {
 public:
  virtual ~DeviceFailureHandling() = default;
  [[noreturn]] virtual void device_failed(DeviceFault fault) = 0;
};

}  // namespace zobrilla
