/*
 * Plays whole runs of the dialogue from scripted answers and compares what comes out with text
 * written down in full. Each test gives a FakePlatform its input bytes, its redirected streams and
 * a start time, passes it to start_services with run_dialogue, and looks at the result after that
 * call has returned. With both streams redirected the result is the byte transcript in
 * platform.output(); with only the input redirected it is the lines left on platform.screen. The
 * start time fixes the traits drawn.
 */
#include "dialogue/dialogue_flow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/start_services.hpp"
#include "support/fake_platform.hpp"

namespace zobrilla {
namespace {

using testing::FakePlatform;

// The start times seed the runs, so another value here would call for new trait lists in the tests
// that spell them out.
constexpr TimeOfDay noon{12, 0, 0, 0};
constexpr TimeOfDay last_hundredth_of_the_day{23, 59, 59, 99};

// Lines as the redirected transcript holds them, each with its CR LF.
std::string transcript(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// `hi' only brings the prompt back. Answers are echoed after "? " although the input is
// redirected, and the second turn greets again but draws other traits.
TEST(DialogueFlow, TranscriptOfAWholeRunWithBothStreamsRedirected) {
  FakePlatform platform("hi\r\ngo\r\nrestart\r\ngo\r\nexit\r\n", testing::both_redirected, noon);
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  EXPECT_EQ(platform.output(), transcript({
                                   "Welcome to the Zobrilla.",
                                   "",
                                   "Type `go' to begin the generator.",
                                   "? hi",
                                   "Type `go' to begin the generator.",
                                   "? go",
                                   "Your traits are:",
                                   "",
                                   "depressed",
                                   "artsy",
                                   "enthusiastic",
                                   "",
                                   "I hope you liked the program!",
                                   "Type `restart' to restart, `exit' to exit.",
                                   "? restart",
                                   "Welcome to the Zobrilla.",
                                   "",
                                   "Type `go' to begin the generator.",
                                   "? go",
                                   "Your traits are:",
                                   "",
                                   "apathetic",
                                   "enthusiastic",
                                   "lazy",
                                   "",
                                   "I hope you liked the program!",
                                   "Type `restart' to restart, `exit' to exit.",
                                   "? exit",
                               }));
}

// Three turns give four groups, since the third turn prints one that is refused and then another.
// Were the sequence started afresh by `restart', the second turn would bring stuck-up, trendy and
// poetic again.
TEST(DialogueFlow, SeedsOnceSoLaterTurnsGoOnWithTheSameSequence) {
  FakePlatform platform("go\r\nrestart\r\ngo\r\nrestart\r\ngo\r\nexit\r\n", testing::both_redirected,
                        last_hundredth_of_the_day);
  start_services(platform, run_dialogue);
  std::vector<std::string> traits;
  const std::string& out = platform.output();
  // Stops at each empty line and keeps those right below a heading. The heading has 16 characters,
  // hence at - 16; the first empty line comes after the 24 characters of the greeting, so the
  // subtraction cannot wrap below zero. Adding 4 steps over the CR LF CR LF just found.
  for (std::size_t at = 0; (at = out.find("\r\n\r\n", at)) != std::string::npos; at += 4) {
    // The three lines after "Your traits are:" and its empty line.
    if (out.compare(at - 16, 16, "Your traits are:") != 0) continue;
    std::size_t line_start = at + 4;
    for (int line = 0; line < 3; ++line) {
      const std::size_t line_end = out.find("\r\n", line_start);
      traits.push_back(out.substr(line_start, line_end - line_start));
      line_start = line_end + 2;
    }
  }
  EXPECT_EQ(traits, (std::vector<std::string>{"stuck-up", "trendy", "poetic",            //
                                              "apathetic", "friendly", "depressed",      //
                                              "cheerful", "depressed", "cheerful",       // refused
                                              "stubborn", "depressed", "enthusiastic"}));
}

// The refused group names cheerful twice. No empty line parts it from the next heading, whereas
// the accepted group has one after it, the last empty string expected here.
TEST(DialogueFlow, RefusedAttemptStaysInTheTranscriptFollowedByTheNextHeading) {
  FakePlatform platform("go\r\nrestart\r\ngo\r\nrestart\r\ngo\r\nexit\r\n", testing::both_redirected,
                        last_hundredth_of_the_day);
  start_services(platform, run_dialogue);
  EXPECT_NE(platform.output().find(transcript({"Your traits are:", "", "cheerful", "depressed", "cheerful",
                                               "Your traits are:", "", "stubborn", "depressed", "enthusiastic",
                                               ""})),
            std::string::npos);
}

TEST(DialogueFlow, ClosingScreenShowsOnlyTheAcceptedAttempt) {
  // The third turn from this start refuses its first attempt.
  FakePlatform platform("go\r\nrestart\r\ngo\r\nrestart\r\ngo\r\nexit\r\n", testing::input_redirected_only,
                        last_hundredth_of_the_day);
  start_services(platform, run_dialogue);
  // The whole screen is compared, so no line of the first two turns or of the refused attempt may
  // be left on it.
  EXPECT_EQ(platform.screen.lines(), (std::vector<std::string>{
                                         "Your traits are:",
                                         "",
                                         "stubborn",
                                         "depressed",
                                         "enthusiastic",
                                         "",
                                         "I hope you liked the program!",
                                         "Type `restart' to restart, `exit' to exit.",
                                         "? exit",
                                     }));
}

// The first turn's closing screen takes nine lines from the heading to `? restart', which puts
// that answer at index 8 and the new greeting at 9. The line count is asserted first because the
// indexing up to 14 depends on it.
TEST(DialogueFlow, RestartGreetsBelowThePreviousTurnAndAsksForGoAgain) {
  FakePlatform platform("go\r\nrestart\r\nno\r\n", testing::input_redirected_only, noon);
  start_services(platform, run_dialogue);
  const auto lines = platform.screen.lines();
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[8], "? restart");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.begin() + 14),
            (std::vector<std::string>{"Welcome to the Zobrilla.", "", "Type `go' to begin the generator.", "? no",
                                      "Type `go' to begin the generator."}));
}

// Capitals make another word, and an empty answer is refused like a wrong one. The input runs out
// after `go', so only the beginning of the transcript is compared.
TEST(DialogueFlow, AnyAnswerButGoBringsBackOnlyTheGoPromptLine) {
  FakePlatform platform("GO\r\nGo\r\n\r\ngo\r\n", testing::both_redirected, noon);
  start_services(platform, run_dialogue);
  const std::string expected_start = transcript({"Welcome to the Zobrilla.", "", "Type `go' to begin the generator.",
                                                 "? GO", "Type `go' to begin the generator.", "? Go",
                                                 "Type `go' to begin the generator.", "? ",
                                                 "Type `go' to begin the generator.", "? go", "Your traits are:"});
  EXPECT_EQ(platform.output().substr(0, expected_start.size()), expected_start);
}

TEST(DialogueFlow, ExitEndsTheRunWithNothingMoreWritten) {
  FakePlatform platform("go\r\nexit\r\n", testing::both_redirected, noon);
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  const std::string& out = platform.output();
  // `? exit' with its CR LF takes 8 bytes; as the last 8 they leave no room for a further prompt
  // or message.
  EXPECT_EQ(out.substr(out.size() - 8), "? exit\r\n");
}

}  // namespace
}  // namespace zobrilla
