#pragma once
#include <array>
#include <functional>

#include "console/calling_point.hpp"
#include "console/device_failure.hpp"
#include "console/failure_messages.hpp"
#include "console/screen_output.hpp"
#include "console/text_memory.hpp"
#include "platform/platform.hpp"

namespace zobrilla {

class ConsoleServices;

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
  void read_calls_from(const NotedCall* calls) { calls_ = calls; }
  CallingPoint last_call() const { return calls_ != nullptr ? calls_->call() : CallingPoint{}; }
  // True once an end has begun.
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
  const NotedCall* calls_ = nullptr;
  RunEnded pending_;
  bool ending_ = false;
};

// The dialogue that a run runs over the console services.  It ends the run through one of
// the ends; one that returns has ended it as end_program does.
using Dialogue = std::function<void(ConsoleServices&)>;

// The program's entry: sets up the console services, runs the dialogue once and does the
// end-of-run work.  Returns the exit status, which is 0 after every end.  The storage for
// texts is taken from `memory`.
int start_services(Platform& platform, const Dialogue& dialogue, TextMemory& memory = heap_memory());
// The program itself: start_services with run_dialogue.
int start_services(Platform& platform);

// Whether the heap can give any memory at all, asked before anything is built.  The start-up
// learns of a lack of memory from std::bad_alloc, and the C++ runtime throws that from a
// reserve it takes before main; under an address-space limit that leaves no room for a heap,
// it has no reserve either, and the throw would end in std::terminate.
bool heap_available();
// The start-up failure form of a run without a heap: CR LF, the message, CR LF, straight into
// standard output.  Returns the exit status.
int report_no_heap(ByteSink& standard_output);

}  // namespace zobrilla
