// The faults a device behind a standard stream can report.
#pragma once

namespace zobrilla {

// The kinds of fault of the device behind a standard stream, as the platform sorts the
// system's error reports.  The console turns each kind into its failure number.
enum class DeviceFault {
  permission_denied,  // write-protected medium, locked or shared file
  unit_missing,       // the unit does not exist
  out_of_paper,
  write_fault,
  device_not_ready,   // a character device (printer, serial line)
  disk_not_ready,
  unknown_medium,
  other,              // any other fault of a device
};

}  // namespace zobrilla
