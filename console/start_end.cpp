#include "console/start_end.hpp"

#include <chrono>
#include <cstdlib>

#include "console/service_stack.hpp"

namespace zobrilla {
namespace {

constexpr int exit_status = 0;  // after every end: it never tells a break or a failure
constexpr TextView code_unit_name = "ZOBRILLA";
constexpr TextView break_report = "*Break*";
constexpr TextView key_wait_prompt = "Hit any key to return to system";
// Long enough to swallow the rest of a key that was being pressed when the run ended,
// short enough not to be noticed.
constexpr std::chrono::milliseconds key_wait_pause{100};
constexpr TextView console_not_ready = "Error during run-time initialization";
constexpr TextView out_of_memory = "Out of memory";

}  // namespace

std::array<char, 4> four_hex_digits(std::uint16_t number) {
  constexpr TextView hex_digits = "0123456789ABCDEF";
  std::array<char, 4> digits{};
  for (int place = 3; place >= 0; --place) {
    digits[static_cast<std::size_t>(place)] = hex_digits[number & 0xFU];
    number = static_cast<std::uint16_t>(number >> 4);
  }
  return digits;
}

FailureReport::FailureReport(FailureNumber number, CallingPoint call)
    : number_(number), code_unit_digits_(four_hex_digits(call.code_unit)), position_digits_(four_hex_digits(call.position)) {}

std::array<TextView, FailureReport::piece_count> FailureReport::pieces() const {
  return {failure_message(number_),
          " in ",
          "module ",
          code_unit_name,
          " at address ",
          TextView(code_unit_digits_.data(), code_unit_digits_.size()),
          ":",
          TextView(position_digits_.data(), position_digits_.size())};
}

void ProgramEnds::end_program() { end_with({RunEnded::Pending::none, 0}); }

void ProgramEnds::end_by_break() {
  ending_ = true;  // from here on a failing device cannot start another end
  pending_ = {RunEnded::Pending::break_key, 0};
  screen_.write(break_report);
  end_with(pending_);
}

void ProgramEnds::report_failure(FailureNumber number, CallingPoint call) {
  ending_ = true;
  pending_ = {RunEnded::Pending::failure, number};
  screen_.line_end();  // also when the cursor already stands at the start of a line
  const FailureReport report(number, call);  // the pieces point into it
  for (const TextView piece : report.pieces()) screen_.write(piece);
  screen_.line_end();
  end_with(pending_);
}

void ProgramEnds::device_failed(DeviceFault fault) {
  if (ending_) end_with(pending_);
  report_failure(failure_number_for(fault), last_call());
}

void ProgramEnds::end_with(RunEnded end) {
  ending_ = true;
  pending_ = end;
  throw end;
}

namespace {

// CR LF, the message, CR LF, and nothing else of the end-of-run work.
void report_start_up_failure(OutputChannel& out, TextView message) {
  out.on_device_fault([&out](DeviceFault) { out.drop_output(); });
  out.put("\r\n");
  out.put(message);
  out.put("\r\n");
  out.flush();
}

// A failure that escaped every service is still reported, with the message of a number
// without an entry.
RunEnded report_unhandled_failure(ProgramEnds& ends) noexcept {
  try {
    ends.report_failure(failure::unprintable, ends.last_call());
  } catch (const RunEnded& end) {
    return end;
  } catch (...) {
  }
  return {RunEnded::Pending::failure, failure::unprintable};
}

RunEnded run_the_dialogue(ServiceStack& stack, const Dialogue& dialogue) {
  ProgramEnds& ends = stack.ends();
  try {
    dialogue(stack.services());
    ends.end_program();
  } catch (const RunEnded& end) {
    return end;
  } catch (...) {
    return report_unhandled_failure(ends);
  }
}

template <class Step>
void quietly(Step step) noexcept {
  try {
    step();
  } catch (...) {
    // Nothing may keep the rest of the end from putting the terminal back.
  }
}

bool closing_key_wait_due(ConsoleFlags flags, const RunEnded& end) {
  return end.pending != RunEnded::Pending::none && flags.input_is_console && flags.output_is_console;
}

void wait_for_any_key(ServiceStack& stack) {
  ScreenOutput& screen = stack.screen();
  Keyboard& keyboard = stack.keyboard();
  screen.line_end();
  screen.write(key_wait_prompt);
  screen.flush();
  stack.platform().clock().pause(key_wait_pause);
  keyboard.discard_typed_ahead();
  keyboard.next_key();  // any key, not shown
  screen.line_end();
}

void give_back_screen(ScreenOutput& screen) {
  screen.flush();
  screen.text_area().give_back();
  screen.flush();
}

// The one place where every end of the run finishes.
void end_of_run_work(ServiceStack& stack, const RunEnded& end) {
  if (closing_key_wait_due(stack.flags(), end)) quietly([&stack] { wait_for_any_key(stack); });
  quietly([&stack] { stack.screen().follow_display_changes(); });  // the run's last sight is a true one
  quietly([&stack] { give_back_screen(stack.screen()); });
  quietly([&stack] { stack.keyboard().return_unread_input(); });
  quietly([&stack] { stack.platform().break_checking().restore(); });
}

}  // namespace

int start_services(Platform& platform, const Dialogue& dialogue, TextMemory& memory) {
  ServiceStack stack(platform);
  switch (stack.start_up(memory)) {
    case ServiceStack::StartUp::console_not_ready:
      report_start_up_failure(platform.standard_output(), console_not_ready);
      return exit_status;
    case ServiceStack::StartUp::out_of_memory:
      report_start_up_failure(platform.standard_output(), out_of_memory);
      return exit_status;
    case ServiceStack::StartUp::ready:
      break;
  }
  end_of_run_work(stack, run_the_dialogue(stack, dialogue));
  return exit_status;
}

bool heap_available() {
  // malloc fails without an exception, where even a nothrow new throws inside.
  void* block = std::malloc(1);
  std::free(block);
  return block != nullptr;
}

int report_no_heap(ByteSink& standard_output) {
  standard_output.write("\r\n");
  standard_output.write(out_of_memory);
  standard_output.write("\r\n");
  return exit_status;
}

}  // namespace zobrilla
