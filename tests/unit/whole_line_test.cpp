#include "console/whole_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/redirected_keyboard.hpp"
#include "console/service_stack.hpp"
#include "console/start_services.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "support/fake_platform.hpp"
#include "support/no_failures.hpp"
#include "support/random_key_streams.hpp"

namespace zobrilla {
namespace {

using namespace std::string_literals;

TEST(WholeLineAtStart, TakesAPrintableLineEndedByCarriageReturnAndTheLineFeedsBeforeIt) {
  struct Case {
    std::string bytes;
    std::optional<std::size_t> keys;  // none: the line is left to the editor, key by key
    std::string text;
  };
  const std::string longest(255, 'x');
  const std::vector<Case> cases = {
      {"go\rrestart\r", 3, "go"},
      {"\ngo\r\n", 4, "go"},
      {"\n\n\r", 3, ""},
      {"\r", 1, ""},
      {"a b,\"\x7f\xff\r", 8, "a b,\"\x7f\xff"},
      {longest + "\r", 256, longest},
      {longest + "y\r", std::nullopt, ""},  // would ring the bell
      {"go", std::nullopt, ""},             // the rest of the line is not read yet
      {"\n", std::nullopt, ""},
      {"", std::nullopt, ""},
      {"g\bo\r", std::nullopt, ""},  // an editing key
      {"g\x01o\r", std::nullopt, ""},  // a control code that is a character
      {"g\0o\r"s, std::nullopt, ""},   // the character 254
      {"go\x03\r", std::nullopt, ""},  // the break
  };
  for (const auto& [bytes, keys, text] : cases) {
    const auto whole = whole_line_at_start(bytes);
    ASSERT_EQ(whole.has_value(), keys.has_value()) << ::testing::PrintToString(bytes);
    if (!whole) continue;
    EXPECT_EQ(whole->keys, *keys) << ::testing::PrintToString(bytes);
    EXPECT_EQ(whole->text, text) << ::testing::PrintToString(bytes);
  }
}

struct Feeding {
  std::vector<std::size_t> chunks;  // empty: the whole input in one read
  std::optional<std::size_t> break_at_read;
};

struct RunSeen {
  std::string output;
  std::size_t offset = 0;
  friend bool operator==(const RunSeen&, const RunSeen&) = default;
};

// The whole program with both standard streams redirected: on a display that shows
// nothing, as the program runs, or on one that shows the echo, whose line editor goes key by key.
RunSeen run_program(const std::string& input, const Feeding& feeding, bool display_shows_nothing) {
  testing::FakePlatform platform("", testing::both_redirected, {12, 0, 0, 0});
  testing::ChunkedSource source(input, feeding.chunks, platform.breaks(), feeding.break_at_read);
  platform.use_input(source);
  NoDisplay no_display;
  if (display_shows_nothing) platform.use_display(no_display);
  EXPECT_EQ(start_services(platform, run_dialogue), 0);
  return {platform.output(), source.offset()};
}

TEST(BatchPath, WritesWhatTheKeyByKeyEditorWritesForRandomKeyStreamsHoweverTheyAreRead) {
  testing::RandomKeyStreams streams(14);
  for (int stream_number = 0; stream_number < 300; ++stream_number) {
    const std::string input = streams.next_stream();
    const std::vector<Feeding> feedings = {
        {{}, std::nullopt},
        {streams.chunk_sizes(input.size(), 1), std::nullopt},
        {streams.chunk_sizes(input.size(), 12), std::nullopt},
        {streams.chunk_sizes(input.size(), 40), stream_number % 7},
    };
    for (const Feeding& feeding : feedings) {
      const RunSeen fast = run_program(input, feeding, true);
      const RunSeen key_by_key = run_program(input, feeding, false);
      ASSERT_EQ(fast, key_by_key) << "stream " << stream_number << ": " << ::testing::PrintToString(input)
                                  << "\nin reads of up to " << ::testing::PrintToString(feeding.chunks)
                                  << "\nfast:       " << ::testing::PrintToString(fast.output)
                                  << "\nkey by key: " << ::testing::PrintToString(key_by_key.output);
    }
  }
}

// Two answers with room for 3 characters: the first key waits for the read, and the rest is
// read ahead.
std::string answers_with_little_room(bool display_shows_nothing) {
  testing::FakePlatform platform("x\rrestart\rgo\r", testing::both_redirected);
  NoDisplay no_display;
  if (display_shows_nothing) platform.use_display(no_display);
  ServiceStack stack(platform, {.answer_space = 3});
  EXPECT_EQ(stack.start_up(), ServiceStack::StartUp::ready);
  Text first;
  Text second;
  stack.line_input().input_text_item("", first);
  stack.line_input().input_text_item("", second);
  EXPECT_EQ(first, "x");
  EXPECT_EQ(second, "go");
  stack.screen().flush();
  return platform.output();
}

TEST(BatchPath, AnAnswerReadAheadWithoutRoomIsRefusedAsTheEditorRefusesIt) {
  const std::string expected = "? x\r\n? restart\r\n\r\nOut of string space\r\nRedo from start\r\n? go\r\n";
  EXPECT_EQ(answers_with_little_room(true), expected);
  EXPECT_EQ(answers_with_little_room(false), expected);
}

TEST(BatchPath, AWholeLineReadAheadIsTakenAtOnceAndAnyOtherKeyByKey) {
  testing::FakePlatform platform("", testing::both_redirected);
  NoDisplay no_display;
  platform.use_display(no_display);
  testing::ScriptedSource input("go\rrestart\r\nagain\r");
  testing::NoFailures failures;
  RedirectedKeyboard keys(input, platform.breaks(), failures);
  ServiceStack stack(platform, {.keys = &keys});
  ASSERT_EQ(stack.start_up(), ServiceStack::StartUp::ready);
  LineEditor& editor = stack.line_editor();
  // A key taken by itself is looked at for a break before it; a whole line once.
  EXPECT_EQ(editor.read_line(), "go");  // nothing read ahead yet: the first key waits for the read
  const int looks_for_go = platform.breaks().looks;
  EXPECT_GE(looks_for_go, 3);
  EXPECT_EQ(editor.read_line(), "restart");
  EXPECT_EQ(editor.read_line(), "again");
  EXPECT_EQ(platform.breaks().looks, looks_for_go + 2);
  EXPECT_EQ(platform.output(), "go\r\nrestart\r\nagain\r\n");
}

}  // namespace
}  // namespace zobrilla
