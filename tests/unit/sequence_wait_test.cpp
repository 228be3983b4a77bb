/*
 * Replays scripted keyboard events into a new SequenceWait and checks the wait it has learned by
 * the end. Each row of the table holds the events, their times and the expected wait, and one
 * parameterized test feeds them in order to ran_out() or came(). The times are plain numbers
 * passed in as arguments, so nothing sleeps and the results don't depend on the machine's speed.
 */
#include "console/sequence_wait.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/terminal_key_presses.hpp"

namespace zobrilla {
namespace {

using std::chrono::milliseconds;
using testing::as_bytes;

// What the keyboard tells the wait, at the times of a fake clock.
struct Event {
  enum Kind { ran_out, came } kind;
  // For ran_out, the unfinished bytes held when the wait ended; for came, just the newly arrived
  // ones.
  std::string bytes;
  // Only differences count: a row that starts at 1000 and goes on at 1070 has a gap of 70.
  int at;  // ms
};

struct Run {
  const char* name;
  std::vector<Event> events;
  int wait;  // ms, afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Run's namespace; a
// failure then shows the row's name.
void PrintTo(const Run& row, std::ostream* out) { *out << row.name; }

class TheWait : public ::testing::TestWithParam<Run> {};

TEST_P(TheWait, IsLearnedFromSequencesTheLinkSplit) {
  const auto& [name, events, wait] = GetParam();
  // New for each row, since a learned wait carries over from one sequence to the next.
  SequenceWait learned;
  for (const auto& [kind, bytes, at] : events) {
    if (kind == Event::ran_out) learned.ran_out(as_bytes(bytes), milliseconds{at});
    else learned.came(as_bytes(bytes), milliseconds{at});
  }
  EXPECT_EQ(learned.length(), milliseconds{wait});
}

constexpr Event::Kind ran_out = Event::ran_out;
constexpr Event::Kind came = Event::came;

// The learned waits are four times the longest gap in a completed sequence: gaps of 55 and 80 give
// 4 * 80 = 320. Gaps of 400 would give 1600, but the result stops at 1000. Rows that teach nothing
// stay at the initial 50. Row names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, TheWait,
    ::testing::Values(
        Run{"AtFirst", {}, 50},
        Run{"ArrowAByteEvery80ms", {{ran_out, "\x1b", 0}, {came, "[", 80}, {came, "D", 160}}, 320},
        Run{"ArrowWithGapsOf55And80ms", {{ran_out, "\x1b", 0}, {came, "[", 55}, {came, "D", 135}}, 320},
        Run{"ArrowWhoseRestCameTogether", {{ran_out, "\x1b", 1000}, {came, "[D", 1070}}, 280},
        Run{"ArrowAndTheNextKeyTogether", {{ran_out, "\x1b", 0}, {came, "[", 60}, {came, "Dx", 120}}, 240},
        Run{"DelCutAfterItsNumber", {{ran_out, "\x1b[3", 0}, {came, "~", 90}}, 360},
        Run{"RxvtAltArrow", {{ran_out, "\x1b\x1b", 0}, {came, "[", 70}, {came, "D", 140}}, 280},
        Run{"ApplicationHome", {{ran_out, "\x1bO", 0}, {came, "H", 75}}, 300},
        Run{"Utf8Character", {{ran_out, "\xc3", 0}, {came, "\xa9", 90}}, 360},
        Run{"SlowLineAtMostTheLongestWait", {{ran_out, "\x1b", 0}, {came, "[", 400}, {came, "D", 800}}, 1000},
        Run{"GrowsWhenTheLinkSlowsDown",
            {{ran_out, "\x1b", 0}, {came, "[", 80}, {came, "D", 160}, {ran_out, "\x1b", 500}, {came, "[", 700},
             {came, "D", 900}},
            800},
        Run{"NeverShrinks",
            {{ran_out, "\x1b", 0}, {came, "[", 80}, {came, "D", 160}, {ran_out, "\x1b", 500}, {came, "[", 520},
             {came, "D", 540}},
            320},
        // What a person types after Esc, and bytes that prove nothing.
        Run{"EscThenALetterIsAlt", {{ran_out, "\x1b", 0}, {came, "x", 80}}, 50},
        Run{"EscThenEsc", {{ran_out, "\x1b", 0}, {came, "\x1b", 80}, {came, "x", 90}}, 50},
        Run{"EscThenAnArrowKey", {{ran_out, "\x1b", 0}, {came, "\x1b[D", 100}}, 50},
        Run{"EscThenAnArrowKeyAByteAtATime", {{ran_out, "\x1b", 0}, {came, "\x1b", 80}, {came, "[", 160}, {came, "D", 240}}, 50},
        Run{"BracketAndLetterLongAfterEsc", {{ran_out, "\x1b", 0}, {came, "[", 700}, {came, "D", 760}}, 50},
        Run{"FinalByteLongAfterTheBracket", {{ran_out, "\x1b", 0}, {came, "[", 80}, {came, "D", 700}}, 50},
        Run{"ArrowWithoutAWaitRunOut", {{came, "\x1b", 0}, {came, "[", 80}, {came, "D", 160}}, 50},
        Run{"ReportNamingNoKey", {{ran_out, "\x1b", 0}, {came, "[I", 80}}, 50},
        Run{"SequenceTooLongToWatch", {{ran_out, "\x1b", 0}, {came, "[" + std::string(30, '1') + "~", 80}}, 50},
        Run{"RanOutOnTooManyBytesToWatch", {{ran_out, "\x1b[" + std::string(20, '1'), 0}, {came, "~", 80}}, 50},
        Run{"NothingRanOut", {{ran_out, "", 0}, {came, "\x1b[D", 80}}, 50},
        Run{"RanOutAgainBeforeTheRest", {{ran_out, "\x1b", 0}, {ran_out, "\x1b", 300}, {came, "[D", 380}}, 320}),
    [](const ::testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zobrilla
