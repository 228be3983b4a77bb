#pragma once
#include <array>
#include <memory_resource>
#include <source_location>

#include "console/calling_point.hpp"
#include "console/device_failure.hpp"
#include "console/failure_messages.hpp"
#include "console/keyboard.hpp"
#include "console/screen_output.hpp"
#include "platform/platform.hpp"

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

class ProgramEnds final : public DeviceFailureHandling {
 public:
  explicit ProgramEnds(ScreenOutput& screen) : screen_(screen) {}
  ProgramEnds(ScreenOutput& screen, Keyboard& keyboard) : screen_(screen), keyboard_(&keyboard) {}
  // The keyboard whose typed-ahead keys a break discards; there is none before the
  // console flags are decided.
  void attach_keyboard(Keyboard& keyboard) { keyboard_ = &keyboard; }

  // The dialogue's service call now under way, for the failure report.  Only noted here:
  // it is turned into a calling point when a failure is reported.
  void note_call(const std::source_location& call) { last_call_ = call; }
  CallingPoint last_call() const { return CallingPoint::of(last_call_); }
  // True once an end has begun.
  bool ending() const { return ending_; }

  [[noreturn]] void end_program();
  [[noreturn]] void end_by_break();
  [[noreturn]] void report_failure(FailureNumber number, CallingPoint call);
  // During an end, a failing device cuts short what is left of the closing key wait
  // without a second report.
  [[noreturn]] void device_failed(DeviceFault fault) override;

 private:
  [[noreturn]] void end_with(RunEnded end);

  ScreenOutput& screen_;
  Keyboard* keyboard_ = nullptr;
  std::source_location last_call_;
  RunEnded pending_;
  bool ending_ = false;
};

// The program's entry: sets up the console services, runs the dialogue once and does the
// end-of-run work.  Returns the exit status, which is 0 after every end.  The storage for
// texts is taken from `memory`.
int start_services(Platform& platform, std::pmr::memory_resource& memory = *std::pmr::new_delete_resource());

}  // namespace zobrilla
