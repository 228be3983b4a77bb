#include "console/start_end.hpp"

#include <chrono>
#include <cstdio>
#include <memory>
#include <new>

#include "console/console_services.hpp"
#include "console/line_editor.hpp"
#include "console/line_input.hpp"
#include "console/redirected_keyboard.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "platform/terminal_keyboard.hpp"

namespace zobrilla {
namespace {

constexpr TextView code_unit_name = "ZOBRILLA";
constexpr TextView break_report = "*Break*";
constexpr TextView key_wait_prompt = "Hit any key to return to system";
constexpr std::chrono::milliseconds key_wait_pause{100};

Text four_hex_digits(std::uint16_t number) {
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(number));
  return digits;
}

}  // namespace

Text failure_report(FailureNumber number, CallingPoint call) {
  Text report(failure_message(number));
  report += " in ";
  report += "module ";
  report += code_unit_name;
  report += " at address ";
  report += four_hex_digits(call.code_unit);
  report += ":";
  report += four_hex_digits(call.position);
  return report;
}

void ProgramEnds::end_program() {
  ending_ = true;
  throw RunEnded{RunEnded::Pending::none, 0};
}

void ProgramEnds::end_by_break() {
  ending_ = true;
  keyboard_.discard_typed_ahead();
  screen_.write_characters(break_report);
  throw RunEnded{RunEnded::Pending::break_key, 0};
}

void ProgramEnds::report_failure(FailureNumber number, CallingPoint call) {
  ending_ = true;
  screen_.line_end();
  screen_.write_characters(failure_report(number, call));
  screen_.line_end();
  throw RunEnded{RunEnded::Pending::failure, number};
}

void ProgramEnds::device_failed(DeviceFault fault) { report_failure(failure_number_for(fault), last_call()); }

namespace {

// Everything the services are made of, for one run.
struct Console {
  Console(Platform& platform, ConsoleFlags flags)
      : platform(platform),
        flags(flags),
        state{.width = platform.display_size().width,
              .height = platform.display_size().height,
              .output_redirected = !flags.output_is_console},
        screen(state, platform.display(), platform.standard_output()),
        keyboard(make_keyboard()),
        ends(screen, *keyboard),
        reader(screen, *keyboard, ends, !flags.input_is_console),
        input(screen, reader, !flags.input_is_console),
        random(platform.clock()),
        services(screen, input, random, ends) {}

  std::unique_ptr<Keyboard> make_keyboard() {
    auto flush = [this] { screen.flush(); };
    if (flags.input_is_console) return std::make_unique<TerminalKeyboard>(platform.standard_input(), ends, flush);
    return std::make_unique<RedirectedKeyboard>(platform.standard_input(), platform.break_checking(), ends, flush);
  }

  Platform& platform;
  ConsoleFlags flags;
  ScreenState state;
  ScreenOutput screen;
  std::unique_ptr<Keyboard> keyboard;
  ProgramEnds ends;
  LineReader reader;
  LineInput input;
  RandomNumbers random;
  ConsoleServices services;
};

void wait_for_any_key(Console& console) {
  console.screen.line_end();
  console.screen.write_characters(key_wait_prompt);
  console.screen.flush();
  console.platform.clock().pause(key_wait_pause);
  console.keyboard->discard_typed_ahead();
  console.keyboard->next_key();
  console.screen.line_end();
}

// The one place where every end of the run finishes.
void end_of_run_work(Console& console, const RunEnded& end) {
  const bool key_wait = end.pending != RunEnded::Pending::none && console.flags.input_is_console &&
                        console.flags.output_is_console;
  try {
    if (key_wait) wait_for_any_key(console);
  } catch (const RunEnded&) {
    // The keyboard failed during the wait: the end goes on.
  }
  console.screen.flush();
  console.platform.display().give_back(console.state.cursor_line, console.state.cursor_column);
  console.platform.display().flush();
  console.keyboard->give_back_read_ahead();
  console.platform.break_checking().restore();
}

void report_start_up_failure(OutputChannel& out, TextView message) {
  out.put("\r\n");
  out.put(message);
  out.put("\r\n");
  out.flush();
}

}  // namespace

int start_services(Platform& platform) {
  constexpr int exit_status = 0;
  if (!platform.ready()) {
    report_start_up_failure(platform.standard_output(), "Error during run-time initialization");
    return exit_status;
  }
  std::unique_ptr<Console> console;
  try {
    console = std::make_unique<Console>(platform, platform.console_flags());
  } catch (const std::bad_alloc&) {
    report_start_up_failure(platform.standard_output(), "Out of memory");
    return exit_status;
  }
  platform.standard_output().on_device_fault([&console](DeviceFault fault) {
    if (console->ends.ending()) return console->platform.standard_output().drop_output();
    console->ends.device_failed(fault);
  });
  platform.break_checking().switch_off();
  try {
    run_dialogue(console->services);
  } catch (const RunEnded& end) {
    end_of_run_work(*console, end);
  }
  return exit_status;
}

}  // namespace zobrilla
