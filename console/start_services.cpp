// The program's start and end: the start-up, the dialogue run once, and the end-of-run work.
#include "console/start_services.hpp"

#include <chrono>
#include <cstdlib>

#include "console/service_stack.hpp"
#include "console/start_end.hpp"

namespace zobrilla {
namespace {

constexpr int exit_status = 0;  // after every end: it never tells a break or a failure
constexpr TextView key_wait_prompt = "Hit any key to return to system";
// Long enough to swallow the rest of a key that was being pressed when the run ended,
// short enough not to be noticed.
constexpr std::chrono::milliseconds key_wait_pause{100};
constexpr TextView console_not_ready = "Error during run-time initialization";
constexpr TextView out_of_memory = "Out of memory";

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

bool closing_key_wait_due(Arrangement arrangement, const RunEnded& end) {
  return end.pending != RunEnded::Pending::none && !arrangement.input_redirected && !arrangement.output_redirected;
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
  if (closing_key_wait_due(stack.arrangement(), end)) quietly([&stack] { wait_for_any_key(stack); });
  quietly([&stack] { stack.screen().follow_display_changes(); });  // the run's last sight is a true one
  quietly([&stack] { stack.screen().flush(); });
  quietly([&stack] { stack.platform().break_checking().give_back_key_modes(); });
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
