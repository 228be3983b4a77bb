/*
 * Checks how a run of the program ends: when input runs out, on exit, on a break, on a start-up
 * failure or on a device failure. Most tests hand an in-memory platform and a dialogue function to
 * start_services, expect 0 back, and then read the traces left in the platform: redirected output,
 * display lines, pauses taken, and how often break checking was switched off and restored. Which
 * streams count as the console decides where the closing text goes and whether a key wait follows
 * a break. Tests of calling points read the address out of the report, or drive a ServiceStack
 * directly so that they can ask it for the last call.
 */
#include "console/start_end.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console_services.hpp"
#include "console/service_stack.hpp"
#include "console/start_services.hpp"
#include "dialogue/call_sites.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "support/fake_platform.hpp"
#include "support/pausing_clock.hpp"
#include "support/timed_input.hpp"

namespace zobrilla {
namespace {

using testing::FakePlatform;
using testing::TimedInput;
using ::testing::EndsWith;
using ::testing::ElementsAre;

// Must equal the joined middle pieces of a FailureReport, outer spaces included, because
// reported_address takes the characters straight after it as the address.
constexpr TextView report_tail = " in module ZOBRILLA at address ";
constexpr CallingPoint test_call{7, 1};

// Copies the view into a string of its own, which can be joined with + and put into the vectors
// the matchers compare.
std::string text_of(TextView view) { return std::string(view); }

// A dialogue of one answer: enough to reach every end.
void one_answer(ConsoleServices& services) {
  Text answer;
  // The service writes "? " ahead of the answer, so the outputs expected from this dialogue begin
  // with it. Returning afterwards is itself one of the ends under test.
  services.input_text_item("", answer, test_call);
}

// ---------------------------------------------------------------------------------------
// The report line

TEST(FailureReport, PiecesInTheirOrder) {
  // Error number 62 selects the message, and the pair supplies the two groups of digits at the
  // end.
  const FailureReport report(62, {0x0001, 0x0029});
  std::vector<std::string> pieces;
  for (const TextView piece : report.pieces()) pieces.push_back(text_of(piece));
  // The colon is a piece of its own, so the address takes up pieces 5, 6 and 7, which the next
  // test picks out by index.
  EXPECT_THAT(pieces, ElementsAre("Input past end of file", " in ", "module ", "ZOBRILLA", " at address ", "0001",
                                  ":", "0029"));
}

TEST(FailureReport, CallingPointInFourUpperCaseHexDigits) {
  struct Case {
    std::uint16_t number;
    const char* digits;
  };
  // The values cover padding with zeros (127 is 7 x 16 + 15, so 007F), upper-case letters, a zero
  // between other digits, and both ends of the 16-bit range.
  for (const auto& [number, digits] : {Case{0, "0000"}, Case{127, "007F"}, Case{0xABCD, "ABCD"}, Case{0x0F0A, "0F0A"},
                                       Case{0xFFFF, "FFFF"}}) {
    const auto got = four_hex_digits(number);
    EXPECT_EQ(std::string(got.begin(), got.end()), digits) << number;
  }
  // Error number 1 comes out under the general message. Its pair 0 and 127 shows that both halves
  // of the address are padded to four digits.
  const FailureReport report(1, {0, 127});
  EXPECT_EQ(text_of(report.pieces()[0]), "Unprintable error");
  EXPECT_EQ(text_of(report.pieces()[5]) + text_of(report.pieces()[6]) + text_of(report.pieces()[7]), "0000:007F");
}

// ---------------------------------------------------------------------------------------
// The three ends over the whole program in memory

TEST(Ends, EndOfRedirectedInputReportsTheLineWithCrLfAndNoKeyWait) {
  // The one line answers the go prompt, so input runs out at the restart prompt that follows the
  // turn.
  FakePlatform platform("go\r\n", testing::both_redirected);
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  // The prompt's line is still open when input ends, so the report starts with a line end of its
  // own. The position is left open here as any four digits; the tests of call sites below fix it.
  const std::regex report("\\r\\nInput past end of file in module ZOBRILLA at address 0001:[0-9A-F]{4}\\r\\n$");
  EXPECT_TRUE(std::regex_search(platform.output(), report)) << platform.output();
  EXPECT_TRUE(platform.fixed_clock().paused.empty());
  // Switching off and restoring are counted separately, so a missing or a repeated restore would
  // show.
  EXPECT_EQ(platform.breaks().switched_off, 1);
  EXPECT_EQ(platform.breaks().restored, 1);
}

TEST(Ends, ReportLineStandsBelowThePromptOnTheDisplay) {
  // With only the input redirected, the same ending goes to the display instead of the output
  // stream.
  FakePlatform platform("go\r\n", testing::input_redirected_only);
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  const auto lines = platform.screen.lines();
  // Stops the test here on a shorter display, since size() - 2 is unsigned and would wrap round to
  // a huge index.
  ASSERT_GE(lines.size(), 2U);
  EXPECT_EQ(lines[lines.size() - 2], "?");
  EXPECT_THAT(lines.back(), ::testing::MatchesRegex("Input past end of file in module ZOBRILLA at address 0001:[0-9A-F]{4}"));
  EXPECT_TRUE(platform.screen.given_back);
  // Lines and columns count from 1, so with n lines shown the cursor is left at the start of line
  // n + 1.
  EXPECT_EQ(platform.screen.cursor_line, static_cast<int>(lines.size()) + 1);
  EXPECT_EQ(platform.screen.cursor_column, 1);
  EXPECT_TRUE(platform.fixed_clock().paused.empty()) << "standard input is not the console: no key wait";
}

// The calling point of the failing call, from the report at the end of the output.
std::string reported_address(const std::string& output) {
  // Searches from the end, so that the last report counts. The address is 9 characters long, four
  // digits, a colon and four digits, as in 0001:0029; without a report the result is empty.
  const auto at = output.rfind(report_tail);
  return at == std::string::npos ? "" : output.substr(at + report_tail.size(), 9);
}

TEST(Ends, EachCallSiteOfTheDialogueHasItsOwnFixedCallingPoint) {
  // Each input gets a platform of its own, so no output or break state carries over from one run
  // to the next.
  const auto address_when_input_ends = [](const std::string& input) {
    FakePlatform platform(input, testing::both_redirected);
    start_services(platform, run_dialogue);
    return reported_address(platform.output());
  };
  // The four inputs run out at the first go prompt, at the go prompt asked again after a refused
  // answer, at the restart prompt, and at the restart prompt of a second turn.
  const std::string at_go_prompt = address_when_input_ends("");
  const std::string at_go_prompt_again = address_when_input_ends("no\r");
  const std::string at_restart_prompt = address_when_input_ends("go\r");
  const std::string at_restart_prompt_of_a_later_turn = address_when_input_ends("go\rrestart\rgo\r");
  // Also shows that a report was found at all, so the comparison below cannot pass on two empty
  // strings.
  EXPECT_THAT(at_go_prompt, ::testing::StartsWith("0001:"));
  EXPECT_EQ(at_go_prompt, at_go_prompt_again);
  EXPECT_NE(at_go_prompt, at_restart_prompt);
  EXPECT_EQ(at_restart_prompt, at_restart_prompt_of_a_later_turn);
}

// Builds the same form as the last three pieces of a report: the pair 1 and 0x29 gives
// "0001:0029".
std::string address_of(CallingPoint call) {
  const auto unit = four_hex_digits(call.code_unit);
  const auto position = four_hex_digits(call.position);
  return std::string(unit.begin(), unit.end()) + ":" + std::string(position.begin(), position.end());
}

// The failure reports of runs in the field name these pairs: each call site keeps its own,
// wherever the call moves in its file.
TEST(Ends, EveryNamedCallSiteKeepsItsPair) {
  struct Case {
    const char* name;
    CallingPoint call;
    const char* address;
  };
  // The addresses are written out as text instead of being derived from the constants, so a
  // changed constant fails here even if all the pairs still differ.
  const Case cases[] = {
      {"first_clear", call_site::first_clear, "0001:0031"},
      {"banner", call_site::banner, "0001:0012"},
      {"banner_gap", call_site::banner_gap, "0001:0013"},
      {"go_prompt", call_site::go_prompt, "0001:0018"},
      {"go_answer", call_site::go_answer, "0001:0019"},
      {"turn_clear", call_site::turn_clear, "0001:001F"},
      {"turn_heading", call_site::turn_heading, "0001:0020"},
      {"turn_heading_gap", call_site::turn_heading_gap, "0001:0021"},
      {"farewell_gap", call_site::farewell_gap, "0001:0026"},
      {"farewell", call_site::farewell, "0001:0027"},
      {"restart_prompt", call_site::restart_prompt, "0001:0028"},
      {"restart_answer", call_site::restart_answer, "0001:0029"},
      {"first_trait", call_site::first_trait, "0002:0024"},
      {"second_trait", call_site::second_trait, "0002:0026"},
      {"third_trait", call_site::third_trait, "0002:0028"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(address_of(c.call), c.address) << c.name;
    for (const Case& other : cases) {
      // Compares the places of the rows, not their values; two rows holding the same pair would
      // otherwise be taken for one row and skipped.
      if (&other != &c) {
        EXPECT_NE(c.call, other.call) << c.name << " and " << other.name << " share a pair";
      }
    }
  }
}

// A display of one text line, on which every line end scrolls: it notes the calling point
// of the service call under way at each line end and at each clear.
class CallingPointLog final : public Display {
 public:
  void blank_all() override { note(); }
  // Characters and cursor moves are left unrecorded, so the log holds one entry for each clear or
  // line end and no more.
  void blank_columns(int, int, int) override {}
  void put_characters(int, int, std::string_view) override {}
  void scroll_text_area_up() override { note(); }
  void scroll_text_area_down() override { note(); }
  void place_cursor(int, int) override {}
  void show_cursor(CursorShape) override {}
  void hide_cursor() override {}
  void flush() override {}
  void give_back(int, int) override {}

  // Set once the stack has started and before the dialogue runs. note() reads through it, so no
  // clear or scroll may come earlier.
  const ProgramEnds* ends = nullptr;
  std::vector<std::string> seen;

 private:
  void note() {
    // Turns the pair into text at once, because last_call() moves on with the next service call.
    seen.push_back(address_of(ends->last_call()));
  }
};

// A whole run names the pairs of its calls, each at its turn.
TEST(Ends, EveryCallSiteOfTheDialogueKeepsItsCallingPoint) {
  // The exit answer ends the run at the first restart prompt, and redirecting only the input keeps
  // the output on the display, where the log can see it.
  FakePlatform platform("go\rexit\r", testing::input_redirected_only, {12, 0, 0, 0}, {80, 2});
  CallingPointLog log;
  // The log has to take the display's place before the stack is built on the platform.
  platform.use_display(log);
  // Drives the stack directly instead of through start_services, because the log needs the stack's
  // ends() while the dialogue is running.
  ServiceStack stack(platform);
  ASSERT_EQ(stack.start_up(), ServiceStack::StartUp::ready);
  log.ends = &stack.ends();
  // The exit answer leaves the dialogue as an exception, which the test has to take itself here.
  EXPECT_THROW(run_dialogue(stack.services()), RunEnded);
  // The list holds one turn with one draw of traits. A refused draw writes its three words too, so
  // a second draw would add the 0002 pairs again.
  EXPECT_THAT(log.seen, ElementsAre("0001:0031",                            // clear_screen at the start
                                    "0001:0012", "0001:0013",               // the banner and its empty line
                                    "0001:0018", "0001:0019",               // the go prompt and its answer
                                    "0001:001F", "0001:0020", "0001:0021",  // clear_screen, the heading
                                    "0002:0024", "0002:0026", "0002:0028",  // the three traits
                                    "0001:0026", "0001:0027", "0001:0028",  // the closing lines
                                    "0001:0029"));                          // the closing answer
}

TEST(Ends, ExitWritesNothingAfterTheAnswersLineEnd) {
  FakePlatform platform("go\r\nexit\r\n", testing::both_redirected);
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  // Unlike the end of input, exit adds neither a report nor another line end after the answer's
  // own.
  EXPECT_THAT(platform.output(), EndsWith("? exit\r\n"));
  EXPECT_TRUE(platform.fixed_clock().paused.empty());
  EXPECT_EQ(platform.breaks().restored, 1);
}

TEST(Ends, BreakFromARedirectedInputEndsTheOutputWithBreakAndNoLineEnd) {
  FakePlatform platform("go\x03rest", testing::both_redirected);
  EXPECT_EQ(start_services(platform, one_answer), 0);
  // The unfinished answer does not reach redirected output. With both streams the console, the
  // same keys leave "? go*Break*" on the display.
  EXPECT_EQ(platform.output(), "? *Break*");
  EXPECT_TRUE(platform.fixed_clock().paused.empty());
}

TEST(Ends, BreakRaisedByTheTerminalIsTakenByTheNextLineRead) {
  FakePlatform platform("go\r\nexit\r\n", testing::input_redirected_only);
  // Set before the run starts, yet the prompt still appears first: the break takes effect when the
  // line is read, ahead of the complete answers already waiting in the input.
  platform.breaks().pending_break = true;
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  const auto lines = platform.screen.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "? *Break*");
}

TEST(Ends, ADialogueThatReturnsEndsTheRunAsEndProgramDoes) {
  FakePlatform platform("go\r", testing::both_redirected);
  EXPECT_EQ(start_services(platform, one_answer), 0);
  // A plain return adds nothing after the answer's line end, and break checking is still restored
  // once.
  EXPECT_EQ(platform.output(), "? go\r\n");
  EXPECT_EQ(platform.breaks().restored, 1);
}

// The key wait follows a break only when both streams are the console.
TEST(Ends, KeyWaitOnlyWhenBothStreamsAreTheConsole) {
  struct Case {
    ConsoleFlags flags;
    bool key_wait;
  };
  // All four combinations of the two flags are tried; one redirected stream is enough to drop the
  // key wait.
  for (const auto& [flags, key_wait] : {Case{testing::both_console, true}, Case{testing::input_redirected_only, false},
                                        Case{testing::output_redirected_only, false},
                                        Case{testing::both_redirected, false}}) {
    FakePlatform platform("go\x03", flags);
    EXPECT_EQ(start_services(platform, one_answer), 0);
    EXPECT_EQ(!platform.fixed_clock().paused.empty(), key_wait) << flags.input_is_console << flags.output_is_console;
    // The prompt is looked for in both places, because a wrongly shown one would land in the
    // stream when output is redirected and on the display when it is not.
    const bool prompt_shown = platform.screen.lines().back() == "Hit any key to return to system" ||
                              platform.output().find("Hit any key") != std::string::npos;
    EXPECT_EQ(prompt_shown, key_wait);
  }
}

TEST(Ends, BreakWithOutputRedirectedPutsBreakIntoTheStreamNotOnTheDisplay) {
  FakePlatform platform("go\x03", testing::output_redirected_only);
  EXPECT_EQ(start_services(platform, one_answer), 0);
  EXPECT_THAT(platform.output(), EndsWith("*Break*"));
  // Other text may stand on the display, so each line is searched for the break text instead of
  // expecting none at all.
  for (const auto& line : platform.screen.lines()) EXPECT_EQ(line.find("*Break*"), std::string::npos) << line;
}

// ---------------------------------------------------------------------------------------
// The closing key wait, with keys that arrive at chosen moments

// Both streams the console: keys typed so far, keys typed during the pause, and keys that
// come only once the program waits for one.
struct KeyWaitPlatform {
  KeyWaitPlatform(std::string typed, std::string typed_during_pause, std::string later) {
    keys.then({std::move(typed)});
    // Arrives in the pause, which is at least a millisecond long.
    if (!typed_during_pause.empty()) keys.then({std::move(typed_during_pause), std::chrono::milliseconds{1}});
    // This step has no arrival time of its own: it is handed over only when the program waits
    // without a limit, so taking it proves that the closing wait was reached.
    keys.then({std::move(later), TimedInput::never});
    // Input and clock write to one log, which shows the order of reads, discards and pauses
    // between them. The clock also gets the input, so that keys can arrive during a pause. These
    // pointers lead into the object itself, so it must stay where it was built.
    keys.log = &log;
    pausing_clock.log = &log;
    pausing_clock.input = &keys;
    platform.use_input(keys);
    platform.use_clock(pausing_clock);
  }

  std::vector<std::string> log;
  TimedInput keys;
  testing::PausingClock pausing_clock;
  FakePlatform platform{"", testing::both_console};
  // Refers into platform and so has to be declared after it.
  testing::FakeDisplay& screen = platform.screen;
};

TEST(ClosingKeyWait, KeysTypedBeforeAndDuringThePauseDoNotEndIt) {
  KeyWaitPlatform platform("go\x03typed ahead", "typed in the pause", "k");
  EXPECT_EQ(start_services(platform.platform, one_answer), 0);
  // The last step, "k", stays untaken if any of the earlier keys ends the wait.
  EXPECT_TRUE(platform.keys.all_taken()) << "the wait ended on a key typed too early";
  ASSERT_EQ(platform.pausing_clock.pauses.size(), 1U);
  EXPECT_GT(platform.pausing_clock.pauses[0].count(), 0);
  EXPECT_LT(platform.pausing_clock.pauses[0], std::chrono::milliseconds{1000});
  // After the break's discard: the pause, then the discard, then the read the key ends.
  std::vector<std::string> tail(platform.log.end() - 3, platform.log.end());
  // The order matters: a discard made before the pause would leave the keys typed during it to end
  // the wait at once.
  EXPECT_THAT(tail, ElementsAre("pause", "discard", "read"));
}

TEST(ClosingKeyWait, PromptOnTheLineBelowBreakAndTheKeyIsNotShown) {
  // An arrow key sends three bytes. The last display line is compared whole below, so any of them
  // being shown after the prompt would fail.
  KeyWaitPlatform platform("go\x03", "", "\x1b[A");
  EXPECT_EQ(start_services(platform.platform, one_answer), 0);
  const auto lines = platform.screen.lines();
  ASSERT_GE(lines.size(), 2U);
  EXPECT_EQ(lines[lines.size() - 2], "? go*Break*");
  EXPECT_EQ(lines.back(), "Hit any key to return to system");
  // The cursor is given back at the start of the line below the prompt.
  EXPECT_TRUE(platform.screen.given_back);
  EXPECT_EQ(platform.screen.cursor_line, static_cast<int>(lines.size()) + 1);
  EXPECT_EQ(platform.screen.cursor_column, 1);
  EXPECT_EQ(platform.platform.breaks().restored, 1);
}

// ---------------------------------------------------------------------------------------
// Start-up

class NoMemory final : public TextMemory {
  // Refuses every size, so the memory check fails however much start-up asks for.
  bool has_room_for(std::size_t) override { return false; }
};

TEST(StartUp, FailuresWriteTheShortFormAndLeaveTheTerminalAlone) {
  FakePlatform not_ready("go\r\nexit\r\n", testing::both_console);
  not_ready.fail_start_up = true;
  EXPECT_EQ(start_services(not_ready, run_dialogue), 0);
  // The short form is the message between two line ends, without module or address. It is found in
  // the output stream although both streams are the console.
  EXPECT_EQ(not_ready.output(), "\r\nError during run-time initialization\r\n");

  FakePlatform no_memory("go\r\nexit\r\n", testing::both_console);
  NoMemory memory;
  // The third argument takes the place of the memory that start_services checks when none is
  // given.
  EXPECT_EQ(start_services(no_memory, run_dialogue, memory), 0);
  EXPECT_EQ(no_memory.output(), "\r\nOut of memory\r\n");

  // Both failures come before break checking is switched off and before the display is touched, so
  // there is nothing to restore or give back.
  for (FakePlatform* platform : {&not_ready, &no_memory}) {
    EXPECT_EQ(platform->breaks().switched_off, 0);
    EXPECT_EQ(platform->screen.blank_all_count, 0) << "the dialogue never began";
    EXPECT_FALSE(platform->screen.given_back);
    EXPECT_TRUE(platform->fixed_clock().paused.empty());
  }
}

TEST(StartUp, WritesNothingBeforeTheDialogueAndSwitchesBreakCheckingOffOnce) {
  FakePlatform platform("go\r\nexit\r\n", testing::both_redirected);
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  // Searching backwards from position 0 can only match at the very start, so the result is 0 when
  // the output begins with this line and npos otherwise.
  EXPECT_EQ(platform.output().rfind("Welcome to the Zobrilla.\r\n", 0), 0U);
  EXPECT_EQ(platform.breaks().switched_off, 1);
  EXPECT_EQ(platform.breaks().restored, 1);
}

// ---------------------------------------------------------------------------------------
// Device failures and what is left over at the end

TEST(DeviceFailure, FaultyInputIsReportedWithItsMessage) {
  FakePlatform platform("go\r\n", testing::both_redirected);
  // The fault comes where the end of input would have been, so the report has the same shape with
  // a different message.
  platform.input().fault_at_end = DeviceFault::permission_denied;
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  EXPECT_TRUE(std::regex_search(platform.output(),
                                std::regex("\\r\\nPermission denied in module ZOBRILLA at address 0001:[0-9A-F]{4}\\r\\n$")))
      << platform.output();
}

TEST(DeviceFailure, AReportThatCannotBeWrittenIsDroppedAndTheRunEnds) {
  FakePlatform platform("go\r\nrestart\r\ngo\r\nexit\r\n", testing::both_redirected);
  platform.sink().fault = DeviceFault::out_of_paper;
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  EXPECT_EQ(platform.output(), "");
  // Allows the write that fails first and one attempt at reporting it. Trying to report the failed
  // report would go on without end.
  EXPECT_LE(platform.sink().write_count, 2) << "the failing report was written over and over";
  EXPECT_EQ(platform.breaks().restored, 1);
}

TEST(DeviceFailure, KeysReadAheadFromAFileAreUnreadUpToTheLastKeyTaken) {
  // Ends at the second CR, because the LF after it is never asked for. The answers take 4 + 5 = 9
  // bytes, so the next program reading the file should start at offset 9.
  const std::string taken = "go\r\nexit\r";
  FakePlatform platform(taken + "\nthe rest of the file\r\n", testing::both_redirected);
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  EXPECT_EQ(platform.input().offset_after_unread(), taken.size());
}

// A failure that escapes every service still ends with a report and the terminal put back.
class ThrowingInput final : public ByteSource {
 public:
  // Throws a plain standard exception instead of returning a DeviceFault, so no service has an
  // error number for it.
  ReadOutcome read(std::span<unsigned char>) override { throw std::runtime_error("unexpected"); }
  bool readable_within(std::chrono::milliseconds) override { return false; }
  void discard_typed_ahead() override {}
  void unread(std::size_t) override {}
};

TEST(DeviceFailure, AnUnforeseenFailureIsReportedAndTheTerminalPutBack) {
  // Declared before the platform that uses it, so it is destroyed after it.
  ThrowingInput input;
  FakePlatform platform("", testing::input_redirected_only);
  platform.use_input(input);
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  // An exception without an error number gets the same general message as error 1.
  EXPECT_THAT(platform.screen.lines().back(), ::testing::StartsWith("Unprintable error in module ZOBRILLA at address"));
  EXPECT_TRUE(platform.screen.given_back);
  EXPECT_EQ(platform.breaks().restored, 1);
}

}  // namespace
}  // namespace zobrilla
