// The console services as the dialogue calls them.
#pragma once
#include "console/calling_point.hpp"
#include "console/line_input.hpp"
#include "console/random_numbers.hpp"
#include "console/screen_output.hpp"
#include "console/start_end.hpp"

namespace zobrilla {

// The services as the dialogue calls them.  A call that can fail takes the calling point of
// its call site, so that a failure inside it can be reported with that point.
class ConsoleServices {
 public:
  ConsoleServices(ScreenOutput& screen, LineInput& input, RandomNumbers& random, ProgramEnds& ends)
      : screen_(screen), input_(input), random_(random), ends_(ends) {
    ends_.read_calls_from(&last_call_);
  }
  ~ConsoleServices() { ends_.read_calls_from(nullptr); }
  ConsoleServices(const ConsoleServices&) = delete;
  ConsoleServices& operator=(const ConsoleServices&) = delete;

  void clear_screen(CallingPoint call) {
    last_call_ = call;
    screen_.clear_screen();
  }
  void print_line(TextView text, CallingPoint call) {
    last_call_ = call;
    screen_.print_line(text);
  }
  void input_text_item(TextView prompt, Text& target, CallingPoint call) {
    last_call_ = call;
    input_.input_text_item(prompt, target);
  }
  void seed_from_clock() { random_.seed_from_clock(); }
  UnitValue random_unit() { return random_.random_unit(); }
  [[noreturn]] void end_program() { ends_.end_program(); }

 private:
  ScreenOutput& screen_;
  LineInput& input_;
  RandomNumbers& random_;
  ProgramEnds& ends_;
  // The call now under way; the ends read it for the failure report.
  CallingPoint last_call_;
};

}  // namespace zobrilla
