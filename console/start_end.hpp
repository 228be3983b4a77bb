// The ends of the run: end_program, end_by_break, report_failure, and what they leave behind.
#pragma once
#include <array>

#include "console/calling_point.hpp"
#include "console/device_failure.hpp"
#include "console/failure_messages.hpp"
#include "console/screen_output.hpp"

namespace zobrilla {

// What ends the run.  The ends never return: they unwind to start_services, which does the
// end-of-run work in its one place and gives the exit status.
struct RunEnded {
  enum class Pending { none, break_key, failure };
  Pending pending = Pending::none;
  FailureNumber number = 0;
};

// The failure report line between its two line ends, piece after piece: the message,
// " in ", "module ", the code unit's name, " at address " and the calling point in hex.
class FailureReport {
 public:
  static constexpr std::size_t piece_count = 8;
  FailureReport(FailureNumber number, CallingPoint call);
  std::array<TextView, piece_count> pieces() const;

 private:
  FailureNumber number_;
  std::array<char, 4> code_unit_digits_;
  std::array<char, 4> position_digits_;
};

// Four upper-case hexadecimal digits with leading zeros.
std::array<char, 4> four_hex_digits(std::uint16_t number);

// The three ends of the run, and the device-failure handling that leads to the third.
class ProgramEnds final : public DeviceFailureHandling {
 public:
  explicit ProgramEnds(ScreenOutput& screen) : screen_(screen) {}

  // Where the services note the dialogue's service call now under way, for the failure
  // report; none before the services are made and after they are gone.
  void read_calls_from(const CallingPoint* calls) { calls_ = calls; }
  CallingPoint last_call() const { return calls_ != nullptr ? *calls_ : CallingPoint{}; }
  bool ending() const { return ending_; }

  [[noreturn]] void end_program();
  // The keys typed ahead are the line editor's to discard before it calls this.
  [[noreturn]] void end_by_break();
  [[noreturn]] void report_failure(FailureNumber number, CallingPoint call);
  // During an end, a failing device cuts short what is left of the closing key wait
  // without a second report.
  [[noreturn]] void device_failed(DeviceFault fault) override;

 private:
  [[noreturn]] void end_with(RunEnded end);

  ScreenOutput& screen_;
  const CallingPoint* calls_ = nullptr;
  RunEnded pending_;
  bool ending_ = false;
};

}  // namespace zobrilla
