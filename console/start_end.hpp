#pragma once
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

class ProgramEnds final : public DeviceFailureHandling {
 public:
  ProgramEnds(ScreenOutput& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}

  // The dialogue's service call now under way, for the failure report.  Only noted here:
  // it is turned into a calling point when a failure is reported.
  void note_call(const std::source_location& call) { last_call_ = call; }
  CallingPoint last_call() const { return CallingPoint::of(last_call_); }
  // True once an end has begun.
  bool ending() const { return ending_; }

  [[noreturn]] void end_program();
  [[noreturn]] void end_by_break();
  [[noreturn]] void report_failure(FailureNumber number, CallingPoint call);
  [[noreturn]] void device_failed(DeviceFault fault) override;

 private:
  ScreenOutput& screen_;
  Keyboard& keyboard_;
  std::source_location last_call_;
  bool ending_ = false;
};

// The failure report line without its leading and closing line end.
Text failure_report(FailureNumber number, CallingPoint call);

// The program's entry: sets up the console services, runs the dialogue once and does the
// end-of-run work.  Returns the exit status, which is 0 after every end.
int start_services(Platform& platform);

}  // namespace zobrilla
