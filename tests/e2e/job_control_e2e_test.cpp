// The program under a shell with job control, stopped and continued every way a shell and
// a user at another shell do it: whatever the way, the shell has the terminal in its own
// modes while the program is stopped, and after fg the program has it raw again, shows the
// very screen it showed, and takes Ctrl+C as the break.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/harness/launched_program.hpp"

namespace zobrilla::e2e {
namespace {

constexpr std::string_view go_prompt = "Type `go' to begin the generator.";
constexpr std::string_view key_wait_prompt = "Hit any key to return to system";
constexpr std::string_view shell_lines = "\r\n[1]+  Stopped                 zobrilla\r\n$ fg\r\nzobrilla\r\n";

void settle(LaunchedProgram& program) { ASSERT_TRUE(program.wait_until_idle()) << program.describe(); }

// At the go prompt with "ab" typed.
void reach_an_answer(LaunchedProgram& program) {
  ASSERT_TRUE(program.wait_for_text(go_prompt)) << program.describe();
  settle(program);
  program.type("ab");
  settle(program);
}

// The shell has the terminal, in its own modes, and the program is stopped by `signal`.
void expect_stopped_with_the_shell_in_charge(const LaunchedProgram& program, int signal) {
  EXPECT_TRUE(program.stopped()) << program.describe();
  EXPECT_EQ(program.stop_signal(), signal) << sigabbrev_np(program.stop_signal());
  EXPECT_NE(program.foreground_group(), program.process_group());
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start()) << "the shell's own modes";
}

// Ctrl+C is the break (never a death), and the run ends as a break ends it.
void expect_a_break_and_a_clean_end(LaunchedProgram& program) {
  program.type("\x03");
  ASSERT_TRUE(program.wait_for_text(key_wait_prompt)) << program.describe();
  EXPECT_NE(program.screen().text().find("? ab*Break*"), std::string::npos) << program.describe();
  settle(program);
  program.type(" ");
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
  EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
  EXPECT_EQ(program.standard_error(), "");
}

enum class Step { stop, stop_from_outside, continue_in_background, take_terminal, key_typed_to_the_shell };

struct Way {
  const char* name;
  std::vector<Step> steps;
  int stopped_by;  // the signal of the last stop, before fg
};

// SIGSTOP cannot be caught: the program learns of the stop only when it goes on, and must
// put its own modes back then.  Continued in the background (bg, or kill -CONT from another
// shell), where the shell's fg sends no SIGCONT, it stops again as a reader there would, by
// SIGTTIN, so that fg continues it; and it paints the screen at once, not after a key.
const Way ways[] = {
    {"SIGTSTP then fg", {Step::stop}, SIGTSTP},
    {"SIGSTOP from outside then fg", {Step::stop_from_outside}, SIGSTOP},
    {"SIGSTOP then SIGCONT from outside, then fg", {Step::stop_from_outside, Step::continue_in_background}, SIGTTIN},
    {"SIGTSTP, bg, fg", {Step::stop, Step::continue_in_background}, SIGTTIN},
    {"SIGTSTP, bg, bg again, fg", {Step::stop, Step::continue_in_background, Step::continue_in_background}, SIGTTIN},
    // Out of the foreground while it runs, the program never reads the terminal: a key typed
    // to the shell stops it as a read there would, and fg repaints before the key is read.
    {"the terminal taken from the running job, a key typed to the shell, fg",
     {Step::take_terminal, Step::key_typed_to_the_shell},
     SIGTTIN},
};

bool take(LaunchedProgram& program, Step step) {
  const int stops_before = program.times_stopped();
  switch (step) {
    case Step::stop: return program.stop();
    case Step::stop_from_outside: return program.stop_from_outside();
    case Step::continue_in_background:
      return program.continue_in_background() && program.wait_until_stopped(stops_before);
    case Step::take_terminal: return program.take_terminal_from_program();
    case Step::key_typed_to_the_shell:
      program.type("\x1bOP");  // F1, which changes nothing once the program reads it
      return program.wait_until_stopped(stops_before);
  }
  return false;
}

TEST(JobControl, EveryWayOfStoppingAndContinuingGivesTheProgramItsTerminalAndScreenBack) {
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    LaunchedProgram program({.job_control = true});
    const EmulatedScreen& screen = program.screen();
    reach_an_answer(program);
    const std::string before = screen.text();
    const TerminalAttributes raw = program.terminal_attributes();
    ASSERT_FALSE(raw.line_editing());

    for (const Step step : way.steps) ASSERT_TRUE(take(program, step)) << program.describe();
    expect_stopped_with_the_shell_in_charge(program, way.stopped_by);
    ASSERT_TRUE(program.write_over_screen(shell_lines)) << program.describe();

    ASSERT_TRUE(program.continue_in_foreground()) << program.describe();
    settle(program);  // no key is typed: the repaint comes at once
    EXPECT_EQ(program.foreground_group(), program.process_group());
    EXPECT_EQ(program.terminal_attributes(), raw) << "raw again";
    EXPECT_EQ(screen.text(), before) << program.describe();
    EXPECT_EQ(screen.cursor_column(), 5);
    expect_a_break_and_a_clean_end(program);
  }
}

// While a stop hands the terminal over, the terminal has its own modes back, and a write of
// the hand-over may wait for a held output (Ctrl+S, a slow link).  A key typed then raises
// its signal: Ctrl+C is the break and Ctrl+\ (which the program takes as the Right arrow)
// is lost, neither ever a death; Ctrl+Z is the stop under way, not a second one after fg.
TEST(JobControl, AKeyTypedWhileAStopHandsTheTerminalOverKillsNothing) {
  const struct {
    const char* name;
    std::string_view key;
    int raised;  // by the terminal, which has its own modes back during the hand-over
  } keys[] = {{"Ctrl+C", "\x03", SIGINT}, {"Ctrl+backslash", "\x1c", SIGQUIT}, {"Ctrl+Z", "\x1a", SIGTSTP}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    LaunchedProgram program({.job_control = true});
    reach_an_answer(program);
    program.hold_output();
    const int stops_before = program.times_stopped();
    program.stop(0ms);
    ASSERT_TRUE(program.wait_until_blocked_writing()) << program.describe();
    ASSERT_TRUE(program.terminal_attributes().line_editing()) << "the modes are given back first";
    program.type(key.key);
    // The terminal takes the key after the write that typed it: once the output goes on, the
    // program stops and the shell has the terminal, and a key taken only then is the shell's.
    ASSERT_TRUE(program.wait_until_signal_pending(key.raised)) << program.describe();
    program.release_output();
    ASSERT_TRUE(program.wait_until_stopped(stops_before)) << program.describe();
    ASSERT_TRUE(program.continue_in_foreground()) << program.describe();
    settle(program);
    if (key.key == "\x03") {
      ASSERT_TRUE(program.wait_for_text(key_wait_prompt)) << program.describe();
      EXPECT_NE(program.screen().text().find("? ab*Break*"), std::string::npos) << program.describe();
      program.type(" ");
    } else {
      EXPECT_EQ(program.screen().text().find(key_wait_prompt), std::string::npos) << program.describe();
      program.type("\rgo\rexit\r");
    }
    EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
    EXPECT_EQ(program.terminal_attributes(), program.attributes_at_start());
  }
}

// `zobrilla &`: the program's first change of the terminal's modes stops it (SIGTTOU) before
// it has drawn anything; fg brings it to its first prompt.
TEST(JobControl, AStartInTheBackgroundGoesOnAtFg) {
  LaunchedProgram program({.job_control = true, .started_in_background = true});
  ASSERT_TRUE(program.wait_until_stopped(0)) << program.describe();
  expect_stopped_with_the_shell_in_charge(program, SIGTTOU);
  EXPECT_EQ(program.screen().text().find(go_prompt), std::string::npos) << program.describe();
  ASSERT_TRUE(program.continue_in_foreground()) << program.describe();
  reach_an_answer(program);
  EXPECT_FALSE(program.terminal_attributes().line_editing());
  EXPECT_EQ(program.screen().trimmed_line(4), "? ab") << program.describe();
  expect_a_break_and_a_clean_end(program);
}

// A stop from outside may come at any moment, even as the program ends, and in a sanitizer
// build while LeakSanitizer's tracer has it stopped to check the heap: the program ends all
// the same, stopped and continued or not.  Twenty runs, each stopped as soon as it is seen
// traced (only in a sanitizer build) or else once it has ended.
TEST(JobControl, AStopFromOutsideAsTheProgramEndsNeverKeepsItFromEnding) {
  for (int run = 1; run <= 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    LaunchedProgram program(
        {.input = Stream::pipe, .output = Stream::pipe, .input_bytes = "go\rexit\r", .job_control = true});
    ASSERT_TRUE(program.wait_for_standard_output("? exit\r\n")) << program.describe();
    ASSERT_TRUE(program.wait_until_traced_or_ended()) << program.describe();
    program.stop_from_outside();  // which may find the program ended already
    if (program.stopped()) program.continue_in_foreground();  // after which it may end at once
    ASSERT_EQ(program.wait_for_exit(), 0) << program.describe();
  }
}

}  // namespace
}  // namespace zobrilla::e2e
