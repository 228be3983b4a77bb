/*
 * Runs the whole dialogue in memory on scripted answers and checks the text it leaves on standard
 * output. Each test hands its answers, ended by CR, to transcript_of, then counts the prompts and
 * headings to tell how many turns ran and which prompt was asked again. Typed answers are echoed
 * after "? " with CR LF, so exact pieces of the transcript can be compared too.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/start_services.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "support/fake_platform.hpp"

namespace zobrilla {
namespace {

using testing::both_redirected;
using testing::FakePlatform;

constexpr std::string_view go_prompt_line = "Type `go' to begin the generator.\r\n";
constexpr std::string_view restart_prompt_line = "Type `restart' to restart, `exit' to exit.\r\n";
constexpr std::string_view heading = "Your traits are:\r\n";
constexpr std::string_view banner = "Welcome to the Zobrilla.\r\n";

int occurrences(std::string_view haystack, std::string_view needle) {
  int count = 0;
  // The search goes on one character after the last match, so overlapping matches would count as
  // well.
  for (auto at = haystack.find(needle); at != std::string_view::npos; at = haystack.find(needle, at + 1)) ++count;
  return count;
}

// A whole run over redirected streams; the transcript is what standard output received.
std::string transcript_of(std::string typed) {
  FakePlatform platform(std::move(typed), both_redirected);
  // The exit code is 0 even for the inputs below that run out while a prompt still waits.
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  return platform.output();
}

TEST(GoPrompt, OnlyTheTwoLowerCaseLettersStartATurn) {
  // The blank inside the quotes belongs to the last answer, so it is not `go`, while the next test
  // has blanks outside the quotes dropped.
  const std::string transcript = transcript_of("go x\rgo.\rgox\r\"go \"\r");
  // Asked once at the start and again after each of the four answers.
  EXPECT_EQ(occurrences(transcript, go_prompt_line), 5);
  EXPECT_EQ(occurrences(transcript, heading), 0);
  EXPECT_EQ(occurrences(transcript, banner), 1) << "the banner is not repeated";
  EXPECT_NE(transcript.find("? go x\r\nType `go'"), std::string::npos);
  EXPECT_NE(transcript.find("? \"go \"\r\nType `go'"), std::string::npos);
}

TEST(GoPrompt, BlanksAroundGoStillStartATurn) {
  for (const char* typed : {"   go   \r", "go \r", "\"go\"\r", "  \"go\"  \r"}) {
    // The input ends after this one answer, so a single heading and a single restart prompt show
    // that the turn ran and got as far as its closing question.
    const std::string transcript = transcript_of(typed);
    EXPECT_EQ(occurrences(transcript, go_prompt_line), 1) << typed;
    EXPECT_EQ(occurrences(transcript, heading), 1) << typed;
    EXPECT_EQ(occurrences(transcript, restart_prompt_line), 1) << typed;
  }
}

TEST(GoPrompt, ARefusedLineAsksAgainWithoutTheGoPromptLine) {
  // The comma makes the line refused rather than a wrong answer: "Redo from start" comes and the
  // question mark returns alone, so the prompt line is counted once, not twice.
  const std::string transcript = transcript_of("go, now\rgo\r");
  EXPECT_NE(transcript.find("Type `go' to begin the generator.\r\n? go, now\r\n\r\nRedo from start\r\n? go\r\n"),
            std::string::npos);
  EXPECT_EQ(occurrences(transcript, go_prompt_line), 1);
  EXPECT_EQ(occurrences(transcript, heading), 1);
}

TEST(ClosingPrompt, EveryAnswerButRestartEndsTheRunWithNothingMoreWritten) {
  for (const char* answer : {"Exit", "Restart", "RESTART", "go", ""}) {
    // More lines follow: the run must end on the answer, not at the end of the input.
    const std::string transcript = transcript_of(std::string("go\r") + answer + "\rrestart\rgo\r");
    const std::string last_answer = std::string("? ") + answer + "\r\n";
    // Without this check a shorter transcript would make the subtraction below wrap, and substr
    // would throw instead of failing with the answer named.
    ASSERT_GE(transcript.size(), last_answer.size()) << answer;
    EXPECT_EQ(transcript.substr(transcript.size() - last_answer.size()), last_answer) << answer;
    // Had the run gone on, the `restart` and `go` lined up behind the answer could have brought a
    // second heading.
    EXPECT_EQ(occurrences(transcript, heading), 1) << answer;
    EXPECT_EQ(occurrences(transcript, "Input past end of file"), 0) << answer;
  }
}

}  // namespace
}  // namespace zobrilla
