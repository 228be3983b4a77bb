#include "console/start_end.hpp"

#include <chrono>
#include <memory>
#include <new>

#include "console/console_services.hpp"
#include "console/line_editor.hpp"
#include "console/line_input.hpp"
#include "console/redirected_keyboard.hpp"
#include "console/terminal_keyboard.hpp"
#include "dialogue/dialogue_flow.hpp"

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
  if (keyboard_ != nullptr) keyboard_->discard_typed_ahead();
  screen_.write_characters(break_report);
  end_with(pending_);
}

void ProgramEnds::report_failure(FailureNumber number, CallingPoint call) {
  ending_ = true;
  pending_ = {RunEnded::Pending::failure, number};
  screen_.line_end();  // also when the cursor already stands at the start of a line
  const FailureReport report(number, call);  // the pieces point into it
  for (const TextView piece : report.pieces()) screen_.write_characters(piece);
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

// Start-up step 1: the display examined, the screen state and output, the ends.
struct ConsoleCore {
  explicit ConsoleCore(Platform& platform)
      : state{.width = platform.display_size().width, .height = platform.display_size().height},
        screen(state, platform.display(), platform.standard_output()),
        ends(screen) {}

  ScreenState state;
  ScreenOutput screen;
  ProgramEnds ends;
};

// Start-up step 2: the room for every text the run holds at once (the two answers and the
// line being typed), taken at start so that the run never finds it missing.
class TextStorage {
 public:
  static constexpr std::size_t size = 3 * (longest_typed_line + 1);

  explicit TextStorage(std::pmr::memory_resource& memory) : memory_(memory), block_(memory.allocate(size)) {}
  ~TextStorage() { memory_.deallocate(block_, size); }
  TextStorage(const TextStorage&) = delete;
  TextStorage& operator=(const TextStorage&) = delete;

 private:
  std::pmr::memory_resource& memory_;
  void* block_;
};

// Start-up step 3: the keys, from the terminal or from a redirected standard input.
struct ConsoleInput {
  ConsoleInput(Platform& platform, ConsoleCore& core, ConsoleFlags flags)
      : keyboard(make_keyboard(platform, core, flags)),
        reader(core.screen, *keyboard, core.ends, !flags.input_is_console),
        input(core.screen, reader, !flags.input_is_console) {}

  static std::unique_ptr<Keyboard> make_keyboard(Platform& platform, ConsoleCore& core, ConsoleFlags flags) {
    auto flush = [&screen = core.screen] { screen.flush(); };
    if (flags.input_is_console) return std::make_unique<TerminalKeyboard>(platform.standard_input(), core.ends);
    return std::make_unique<RedirectedKeyboard>(platform.standard_input(), platform.break_checking(), core.ends, flush);
  }

  std::unique_ptr<Keyboard> keyboard;
  LineReader reader;
  LineInput input;
};

// Start-up step 4: the random generator in its start state and the services the dialogue
// calls; the dialogue's own variables start empty when run_dialogue begins.
struct DialogueState {
  DialogueState(Platform& platform, ConsoleCore& core, ConsoleInput& keys)
      : random(platform.clock()), services(core.screen, keys.input, random, core.ends) {}

  RandomNumbers random;
  ConsoleServices services;
};

// Everything of one run, made ready step by step.
struct Run {
  Platform& platform;
  ConsoleFlags flags;
  std::unique_ptr<ConsoleCore> core;
  std::unique_ptr<TextStorage> texts;
  std::unique_ptr<ConsoleInput> keys;
  std::unique_ptr<DialogueState> dialogue;
};

// CR LF, the message, CR LF, and nothing else of the end-of-run work.
void report_start_up_failure(OutputChannel& out, TextView message) {
  out.on_device_fault([&out](DeviceFault) { out.drop_output(); });
  out.put("\r\n");
  out.put(message);
  out.put("\r\n");
  out.flush();
}

bool make_console_ready(Run& run) {
  if (!run.platform.ready()) return false;
  try {
    run.core = std::make_unique<ConsoleCore>(run.platform);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The device-failure handling: a fault of the device behind standard output ends the
  // run with the failure report; once an end has begun, what cannot be written is dropped.
  OutputChannel& out = run.platform.standard_output();
  out.on_device_fault([&ends = run.core->ends, &out](DeviceFault fault) {
    if (ends.ending()) return out.drop_output();
    ends.device_failed(fault);
  });
  return true;
}

bool set_up_text_storage(Run& run, std::pmr::memory_resource& memory) {
  try {
    run.texts = std::make_unique<TextStorage>(memory);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Steps 3 and 4.  False when memory runs out; the break checking is then as it was found.
bool make_dialogue_ready(Run& run) {
  try {
    run.flags = run.platform.console_flags();
    run.core->state.output_redirected = !run.flags.output_is_console;
    run.keys = std::make_unique<ConsoleInput>(run.platform, *run.core, run.flags);
    run.core->ends.attach_keyboard(*run.keys->keyboard);
    run.platform.break_checking().switch_off();
    run.dialogue = std::make_unique<DialogueState>(run.platform, *run.core, *run.keys);
  } catch (const std::bad_alloc&) {
    run.platform.break_checking().restore();
    return false;
  }
  return true;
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

RunEnded run_the_dialogue(Run& run) {
  ProgramEnds& ends = run.core->ends;
  try {
    run_dialogue(run.dialogue->services);  // never returns: it ends through one of the ends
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

bool closing_key_wait_due(const Run& run, const RunEnded& end) {
  return end.pending != RunEnded::Pending::none && run.flags.input_is_console && run.flags.output_is_console;
}

void wait_for_any_key(Run& run) {
  ScreenOutput& screen = run.core->screen;
  Keyboard& keyboard = *run.keys->keyboard;
  screen.line_end();
  screen.write_characters(key_wait_prompt);
  screen.flush();
  run.platform.clock().pause(key_wait_pause);
  keyboard.discard_typed_ahead();
  keyboard.next_key();  // any key, not shown
  screen.line_end();
}

void give_back_screen(Run& run) {
  run.core->screen.flush();
  Display& display = run.platform.display();
  display.give_back(run.core->state.cursor_line, run.core->state.cursor_column);
  display.flush();
  run.platform.standard_output().flush();
}

// The one place where every end of the run finishes.
void end_of_run_work(Run& run, const RunEnded& end) {
  if (closing_key_wait_due(run, end)) quietly([&run] { wait_for_any_key(run); });
  quietly([&run] { give_back_screen(run); });
  quietly([&run] { run.keys->keyboard->give_back_read_ahead(); });
  quietly([&run] { run.platform.break_checking().restore(); });
}

}  // namespace

int start_services(Platform& platform, std::pmr::memory_resource& memory) {
  Run run{.platform = platform, .flags = {}, .core = {}, .texts = {}, .keys = {}, .dialogue = {}};
  OutputChannel& out = platform.standard_output();
  if (!make_console_ready(run)) {
    report_start_up_failure(out, console_not_ready);
    return exit_status;
  }
  if (!set_up_text_storage(run, memory) || !make_dialogue_ready(run)) {
    report_start_up_failure(out, out_of_memory);
    return exit_status;
  }
  end_of_run_work(run, run_the_dialogue(run));
  // The handler refers to this run, which ends here.
  out.on_device_fault(nullptr);
  return exit_status;
}

}  // namespace zobrilla
