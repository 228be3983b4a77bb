// The table of failure messages.
#include "console/failure_messages.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace zobrilla {
namespace {

// Two lookups: a failure number to its message through this table, and a device fault to its
// failure number through a switch. Each number the switch gives has a row here, so a device fault
// gets a message of its own.
constexpr std::array<std::pair<FailureNumber, TextView>, 11> failure_messages{{
    {14, "Out of string space"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {27, "Out of paper"},
    {57, "Device I/O error"},
    {62, "Input past end of file"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {255, "Unprintable error"},
}};

}  // namespace

TextView failure_message(FailureNumber number) {
  const auto* entry = std::find_if(failure_messages.begin(), failure_messages.end(),
                                   [number](const auto& row) { return row.first == number; });
  // The second call finds the row for 255 and ends there; without that row it would call itself
  // without end.
  if (entry == failure_messages.end()) return failure_message(failure::unprintable);
  return entry->second;
}

FailureNumber failure_number_for(DeviceFault fault) {
  switch (fault) {
    case DeviceFault::permission_denied: return 70;
    case DeviceFault::unit_missing: return 68;
    case DeviceFault::out_of_paper: return 27;
    case DeviceFault::write_fault: return 25;
    case DeviceFault::device_not_ready: return 24;
    case DeviceFault::disk_not_ready: return 71;
    case DeviceFault::unknown_medium: return 72;
    case DeviceFault::other: return 57;
  }
  // Reached only by a value that is none of the cases above; it counts as DeviceFault::other.
  return 57;
}

}  // namespace zobrilla
