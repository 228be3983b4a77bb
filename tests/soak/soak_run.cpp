#include "soak/soak_run.hpp"

#include <signal.h>

#include <thread>

#include "e2e/harness/launched_program.hpp"
#include "soak/pressed_keys.hpp"
#include "soak/repaint_check.hpp"

namespace zobrilla::soak {
namespace {

using namespace std::chrono_literals;

// Generous: the sanitizer build on a loaded machine is slow, and a program that does not
// come to wait at all is caught all the same.
constexpr auto patience = 20s;
// Between the writes of a cut key: long enough for the program to read the first part
// alone, far shorter than the wait for the rest of a sequence.
constexpr auto pause_between_parts = 300us;

// What a shell writes while the program is stopped: its report, its prompt in colour, the
// cursor in the terminal's own shape, and the command that brings the job back.
constexpr std::string_view shell_output =
    "\r\n[1]+  Stopped                 zobrilla\r\n\x1b[0 q\x1b[1;32muser@host\x1b[0m:~$ fg\r\nzobrilla\r\n";

e2e::Launch launch_for(const RunSettings& settings) {
  e2e::Launch launch;
  launch.input = settings.input == InputKind::pipe ? e2e::Stream::pipe : e2e::Stream::terminal;
  launch.keep_input_open = true;
  launch.job_control = true;
  launch.size = settings.size;
  return launch;
}

class SoakRun {
 public:
  SoakRun(const RunSettings& settings, const std::vector<Event>& events)
      : settings_(settings), events_(events), program_(launch_for(settings)), expected_(settings.input, settings.size) {}

  RunResult run() {
    if (!program_.wait_until_idle(patience)) {
      found("start", "the program did not come to its first prompt");
      return result_;
    }
    if (!check_waiting()) return result_;
    for (next_ = 0; next_ < events_.size() && expected_.editor_waits(); ++next_) {
      if (!carry_out(events_[next_])) return result_;
      if (events_[next_].kind != Event::Kind::wait) ++result_.events;
    }
    finish();
    return result_;
  }

 private:
  bool carry_out(const Event& event) {
    switch (event.kind) {
      case Event::Kind::typed:
      case Event::Kind::key: return press_keys(event);
      case Event::Kind::wait: return wait_and_check();
      case Event::Kind::resize:
        write_pending();
        program_.resize(event.size);
        expected_.resize(event.size);
        return true;
      case Event::Kind::repaint_signal:
        write_pending();
        ::kill(program_.pid(), SIGWINCH);
        return true;
      case Event::Kind::stop: return stop_and_continue();
      case Event::Kind::end_of_input:
        if (settings_.input != InputKind::pipe) return true;
        write_pending();
        program_.close_input_pipe();
        expected_.input_ended();
        return true;
    }
    return true;
  }

  bool press_keys(const Event& event) {
    const std::vector<PressedKey> keys = *keys_of(event, settings_.input);
    const auto cut = static_cast<std::size_t>(event.cut);
    std::size_t offset = 0;
    for (const PressedKey& key : keys) {
      if (!expected_.editor_waits()) return true;  // the program has left the editor: the rest is not typed
      if (!typed_here(key.meaning)) {
        offset += key.bytes.size();
        continue;
      }
      // A group that might overflow the line would be refused or not as the program happens
      // to read it: what was typed before goes in on its own first.
      if (key.meaning.action == KeyAction::character && !expected_.characters_fit(1) && !wait_and_check()) return false;
      const bool cut_inside = event.cut > 0 && offset < cut && cut < offset + key.bytes.size();
      const std::size_t first_part = cut_inside ? cut - offset : key.bytes.size();
      pending_ += key.bytes.substr(0, first_part);
      if (cut_inside || (event.cut > 0 && offset + first_part == cut)) write_in_parts();
      pending_ += key.bytes.substr(first_part);
      offset += key.bytes.size();
      expected_.press(key.meaning);
      if ((key.needs_pause_after || !expected_.editor_waits()) && !wait_and_check()) return false;
    }
    if (event.cut == Event::cut_after) write_pending();
    return true;
  }

  // Without the live terminal an answer stays within the text area: one longer than it
  // belongs to the live terminal's work, and a key that would make it so is left out.
  bool typed_here(const Key& key) const { return settings_.live || expected_.stays_in_view(key); }

  bool wait_and_check() {
    write_pending();
    if (!program_.wait_until_idle(patience)) return found("wait", "the program did not come to wait within 20 s");
    typed_since_wait_ = false;
    expected_.wait();
    ++result_.waits;
    if (expected_.stage() == Expectation::Stage::ended) return true;
    if (const auto status = program_.wait_for_exit(0ms)) {
      return found("end", "the program ended (" + status->described() + ") where it should wait");
    }
    return check_waiting();
  }

  bool check_waiting() {
    const ScreenGrid screen(program_.screen());
    if (auto finding = check_waiting_screen(screen, expected_)) return found(*finding);
    if (settings_.live && expected_.editor_waits()) return check_a_repaint(screen);
    return true;
  }

  // A SIGWINCH that leaves the size as it is repaints the whole screen.
  bool check_a_repaint(const ScreenGrid& before) {
    const std::size_t mark = program_.terminal_bytes().size();
    ::kill(program_.pid(), SIGWINCH);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (program_.terminal_bytes().size() == mark) {
      if (std::chrono::steady_clock::now() > deadline) return found("repaint", "nothing written after a SIGWINCH");
      program_.wait_until_idle(10ms);
    }
    if (!program_.wait_until_idle(patience)) return found("wait", "the program did not come to wait after a repaint");
    const std::string repaint = program_.terminal_bytes().substr(mark);
    if (auto finding = check_repaint(before, repaint, repaints_++)) return found(*finding);
    const std::string changed = before.first_difference(ScreenGrid(program_.screen()));
    if (!changed.empty()) return found("repaint", "the repaint changed the screen at " + changed);
    return true;
  }

  bool stop_and_continue() {
    // A stop puts the terminal's own modes back at once, and keys still on their way through
    // the pseudo-terminal then go through its line editing (Ctrl+Z and Ctrl+C raise signals,
    // Ctrl+U kills the line, the rest is echoed): what the program gets would depend on when
    // the kernel takes them in.  The keys typed before the stop are taken before it comes.
    if (typed_since_wait_ && !wait_and_check()) return false;
    if (!program_.stop()) return found("stop", "the program did not stop on SIGTSTP");
    if (settings_.live && !program_.write_over_screen(shell_output)) return found("stop", "the shell's lines did not arrive");
    if (!program_.continue_in_foreground()) return found("stop", "the program did not go on after SIGCONT");
    // Until the program has the terminal raw again, keys go through the terminal's own line
    // editing (Ctrl+U kills the line, Ctrl+C interrupts): no program can see them as keys.
    if (settings_.input == InputKind::terminal && !program_.wait_until_raw(patience)) {
      return found("stop", "the terminal's line editing still on after the continue");
    }
    return true;
  }

  // The end the list did not bring, the closing key wait, and what must hold at the end.
  void finish() {
    if (expected_.editor_waits()) {
      if (settings_.input == InputKind::terminal) {
        pending_ += "\x03";
        expected_.press(Key{KeyAction::break_run, 0});
      } else {
        write_pending();
        program_.close_input_pipe();
        expected_.input_ended();
      }
      if (!wait_and_check()) return;
    }
    if (expected_.stage() == Expectation::Stage::key_wait) {
      pending_ += closing_key();
      expected_.closing_key_pressed();
    }
    write_pending();
    const auto status = program_.wait_for_exit(patience);
    if (!status) return (void)found("end", "the program did not end");
    if (!(*status == 0)) return (void)found("exit status", status->described());
    if (!program_.standard_error().empty()) {
      return (void)found("standard error", e2e::escaped_tail(program_.standard_error(), 2000));
    }
    if (!(program_.terminal_attributes() == program_.attributes_at_start())) {
      return (void)found("terminal modes", "not given back as they were found");
    }
    if (auto finding = check_final_screen(ScreenGrid(program_.screen()), expected_)) found(*finding);
  }

  // The first key of the list's next keys, or a blank.
  std::string closing_key() const {
    for (std::size_t index = next_; index < events_.size(); ++index) {
      if (!events_[index].is_key()) continue;
      return (*keys_of(events_[index], settings_.input)).front().bytes;
    }
    return " ";
  }

  void write_pending() {
    if (pending_.empty()) return;
    if (settings_.input == InputKind::pipe) {
      program_.feed(pending_);
    } else {
      program_.type(pending_);
      typed_since_wait_ = true;
    }
    pending_.clear();
  }

  void write_in_parts() {
    write_pending();
    std::this_thread::sleep_for(pause_between_parts);
  }

  bool found(Finding finding) {
    result_.finding = std::move(finding);
    result_.failing_event = next_;
    result_.described = program_.describe();
    result_.terminal_bytes = program_.terminal_bytes();
    return false;
  }
  bool found(std::string check, std::string detail) { return found(Finding{std::move(check), std::move(detail)}); }

  RunSettings settings_;
  const std::vector<Event>& events_;
  e2e::LaunchedProgram program_;
  Expectation expected_;
  std::size_t next_ = 0;
  std::string pending_;
  bool typed_since_wait_ = false;  // keys typed at the terminal that the program may not have taken yet
  std::uint64_t repaints_ = 0;
  RunResult result_;
};

}  // namespace

std::optional<std::string> invalid_event(const RunSettings& settings, const std::vector<Event>& events) {
  for (const Event& event : events) {
    if (event.is_key() && !keys_of(event, settings.input)) return "no such key here: " + to_text(event);
  }
  return std::nullopt;
}

RunResult run_events(const RunSettings& settings, const std::vector<Event>& events) {
  return SoakRun(settings, events).run();
}

}  // namespace zobrilla::soak
