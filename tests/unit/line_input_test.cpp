/*
 * Checks how one line of console input becomes one text item, when a line is refused and asked for
 * again, and what the display and standard output show meanwhile. The InputTextItem tests go
 * through LineInputRig: keys are queued, the service stack starts, and an answer is read into a
 * target that a refused line must not change. Results are then read from the target, the fake
 * display, the screen state and the transcript. The tests further down call take_text_item and
 * texts_equal directly on tables and on generated strings, without a rig.
 */
#include "console/line_input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_table.hpp"
#include "console/service_stack.hpp"
#include "support/fake_display.hpp"
#include "support/fake_platform.hpp"
#include "support/typed_keys.hpp"

namespace zobrilla {
namespace {

using testing::FakeDisplay;
using testing::TypedKeys;

struct Streams {
  bool input_redirected = false;
  bool output_redirected = false;
};

// Line input over an in-memory display and standard output, with the real line editor.
struct LineInputRig {
  // The checks here use EXPECT because ASSERT contains a return statement, which a constructor
  // does not allow.
  explicit LineInputRig(std::string keys, Streams streams = {}, std::size_t answer_space = unlimited_answer_space)
      : platform("", {.input_is_console = !streams.input_redirected, .output_is_console = !streams.output_redirected}),
        stack(platform, {.keys = &keyboard, .answer_space = answer_space}) {
    keyboard.type_codes(keys);
    EXPECT_EQ(stack.start_up(), ServiceStack::StartUp::ready);
  }

  // One answer; a run that ends inside (the end of the keys) leaves the target as it was.
  bool answer(Text& target) {
    // Only RunEnded is turned into false, so a test can go on to check the target and transcript
    // after the keys run out. Any other exception leaves this method.
    try {
      stack.line_input().input_text_item("", target);
      return true;
    } catch (const RunEnded&) {
      return false;
    }
  }
  std::string transcript() {
    // Flushed first, so that text the screen output may still hold is part of the string.
    stack.screen().flush();
    return platform.output();
  }
  ScreenOutput& screen() { return stack.screen(); }
  const ScreenState& state() { return stack.state(); }

  // The order of these members matters, because they are built in the order of declaration and not
  // in that of the initializer list. The display refers into the platform, and the stack takes the
  // platform and the keyboard's address, so the stack comes last and is also destroyed first.
  testing::FakePlatform platform;
  FakeDisplay& display = platform.screen;
  TypedKeys keyboard;
  ServiceStack stack;
};

struct AnswerCase {
  // Without the Enter, which the test appends.
  const char* typed;
  const char* item;  // nullptr: the line is refused
};

TEST(InputTextItem, AcceptsExactlyOneItemAndRefusesEveryOtherLine) {
  // A plain item loses the blanks around it and may not contain a comma. A quote counts as one
  // only as the first character after leading blanks: it keeps commas and blanks, may lack its
  // closing partner, and allows only blanks after that partner. So a"b is taken as it stands,
  // while "go"x is refused.
  const AnswerCase cases[] = {
      {"go", "go"},
      {"   go   ", "go"},
      {"go ", "go"},
      {"", ""},
      {"     ", ""},
      {"go, now", nullptr},
      {"go,", nullptr},
      {",", nullptr},
      {"go now", "go now"},
      {"\"go\"", "go"},
      {"\"go", "go"},
      {"   \"go\"   ", "go"},
      {"\" go\"", " go"},
      {"\"go, now\"", "go, now"},
      {"\"\"", ""},
      {"\"go\" ", "go"},
      {"\"go\"x", nullptr},
      {"\"go\" now", nullptr},
      {"\"go\",", nullptr},
      {"\"go\"\"", nullptr},
      {"a\"b", "a\"b"},
      {"go\"", "go\""},
      {"GO", "GO"},
      {"Go", "Go"},
      {"\xe9t\xe9", "\xe9t\xe9"},
  };
  for (const auto& [typed, item] : cases) {
    // The second line tells the two outcomes apart: it stays untyped when the first line is
    // accepted, and becomes the answer when the first is refused.
    LineInputRig rig(std::string(typed) + "\rnext\r");
    Text target = "before";
    ASSERT_TRUE(rig.answer(target)) << typed;
    const bool refused = rig.transcript().empty() && rig.display.line_text(3) == "Redo from start";
    // This tests the pointer and not the text: a case that expects the empty item "" is still an
    // accepted one.
    if (item) {
      EXPECT_EQ(target, item) << "typed: " << typed;
      EXPECT_EQ(rig.keyboard.untyped(), "next\r") << "typed: " << typed;
    } else {
      EXPECT_TRUE(refused) << "typed: " << typed;
      EXPECT_EQ(target, "next") << "typed: " << typed;
    }
  }
}

TEST(InputTextItem, ARefusalLeavesAnEmptyLineAndAsksAgainBelowTheMessage) {
  LineInputRig rig("go, now\rgo\r");
  rig.screen().print_line("Type `go' to begin the generator.");
  Text target;
  ASSERT_TRUE(rig.answer(target));
  EXPECT_EQ(target, "go");
  EXPECT_EQ(rig.display.lines(), (std::vector<std::string>{
                                     "Type `go' to begin the generator.",
                                     "? go, now",
                                     "",
                                     "Redo from start",
                                     "? go",
                                 }));
  // Five lines are in use, and the Enter after the accepted answer moves the cursor to the start
  // of the sixth.
  EXPECT_EQ(rig.state().cursor_line, 6);
  EXPECT_EQ(rig.state().cursor_column, 1);
  EXPECT_EQ(rig.transcript(), "") << "nothing of it goes to a standard output on the console";
}

TEST(InputTextItem, TypingStartsAfterTheQuestionMarkAndTheBlank) {
  LineInputRig rig("go\r");
  Text target;
  ASSERT_TRUE(rig.answer(target));
  // The raw line is used because lines() cuts trailing blanks. The question mark and its blank
  // take columns 1 and 2, so the typed text starts in column 3.
  EXPECT_EQ(rig.display.raw_line(1).substr(0, 5), "? go ");
}

TEST(InputTextItem, ThePromptGoesBeforeTheQuestionMarkWithoutFitting) {
  LineInputRig rig("go\r");
  rig.screen().write(std::string(76, '-'));
  Text target;
  rig.stack.line_input().input_text_item("Name", target);
  // Four columns are left: "Name" fills them and "? " wraps to the next line.
  EXPECT_EQ(rig.display.line_text(1), std::string(76, '-') + "Name");
  EXPECT_EQ(rig.display.line_text(2), "? go");
}

TEST(InputTextItem, RefusalsRepeatWithoutLimitAndNeverTouchTheTarget) {
  std::string keys;
  // No acceptable line follows the 200 refused ones, so the run can end only at prompt 201.
  for (int i = 0; i < 200; ++i) keys += "go,\r";
  LineInputRig rig(keys, {.input_redirected = true, .output_redirected = true});
  Text target = "before";
  EXPECT_FALSE(rig.answer(target)) << "the input ends while the line input still asks";
  EXPECT_EQ(target, "before");
  std::string one_refusal = "? go,\r\n\r\nRedo from start\r\n";
  std::string expected;
  for (int i = 0; i < 200; ++i) expected += one_refusal;
  // The end of the input is reported after the last prompt.
  EXPECT_EQ(rig.transcript().substr(0, expected.size()), expected);
}

TEST(InputTextItem, RedirectedOutputHoldsTheTranscriptAndTheDisplayOnlyTheTypedLines) {
  // The keys still come from the console here, so each typed line shows on the display as well as
  // in the transcript. The transcript keeps the blanks around the second answer, although the item
  // itself is trimmed to "go".
  LineInputRig rig("go, now\r  go  \r", {.output_redirected = true});
  rig.screen().print_line("Type `go' to begin the generator.");
  Text target;
  ASSERT_TRUE(rig.answer(target));
  EXPECT_EQ(target, "go");
  EXPECT_EQ(rig.transcript(),
            "Type `go' to begin the generator.\r\n"
            "? go, now\r\n"
            "\r\n"
            "Redo from start\r\n"
            "?   go  \r\n");
  EXPECT_EQ(rig.display.lines(), (std::vector<std::string>{"go, now", "  go"}));
  EXPECT_EQ(rig.state().cursor_line, 3) << "the echo is ended on the display too";
}

TEST(InputTextItem, WithBothStreamsRedirectedTheDisplayGetsNoLineEnd) {
  LineInputRig rig("go\r", {.input_redirected = true, .output_redirected = true});
  Text target;
  ASSERT_TRUE(rig.answer(target));
  EXPECT_EQ(rig.transcript(), "? go\r\n");
  EXPECT_EQ(rig.state().cursor_line, 1);
}

TEST(InputTextItem, AnAnswerWithoutRoomIsRefusedWithOutOfStringSpace) {
  // With an answer space of 3, the seven characters of "restart" do not fit and the two of "go"
  // do.
  LineInputRig rig("restart\rgo\r", {}, 3);
  Text target = "before";
  ASSERT_TRUE(rig.answer(target));
  EXPECT_EQ(target, "go");
  EXPECT_EQ(rig.display.lines(), (std::vector<std::string>{
                                     "? restart",
                                     "",
                                     "Out of string space",
                                     "Redo from start",
                                     "? go",
                                 }));
}

TEST(InputTextItem, OutOfStringSpaceInTheTranscript) {
  LineInputRig rig("restart\r", {.input_redirected = true, .output_redirected = true}, 3);
  Text target = "before";
  EXPECT_FALSE(rig.answer(target));
  EXPECT_EQ(target, "before");
  // The closing "? " shows that the question was asked again before the keys ran out; what follows
  // it is not compared.
  EXPECT_TRUE(rig.transcript().starts_with("? restart\r\n\r\nOut of string space\r\nRedo from start\r\n? "));
}

struct ItemCase {
  const char* line;
  const char* text;
  // What was found after the item: the end of the line, a comma, or something else, such as the x
  // after a closing quote.
  TextItem::Follower follower;
};

TEST(TakeTextItem, SkipsTabsAndLineFeedsButTrimsOnlyBlanks) {
  using enum TextItem::Follower;
  // Tabs and line feeds are skipped before an item and after a closing quote, but they belong to a
  // plain item once it has begun: "go\t" keeps its tab.
  const ItemCase cases[] = {
      {"\t\n go", "go", end_of_line},
      {"go\t", "go\t", end_of_line},
      {"go  , now", "go", comma},
      {"\"go\"\t\n", "go", end_of_line},
      {"\"go\" ,", "go", comma},
      {"\"go\"  x", "go", other},
      {"\t\n", "", end_of_line},
      // Lines that are one plain item as they stand, and the nearest that are not.
      {"restart", "restart", end_of_line},
      {"x", "x", end_of_line},
      {"a-very-long-answer-of-many-words", "a-very-long-answer-of-many-words", end_of_line},
      {" restart", "restart", end_of_line},
      {"restart ", "restart", end_of_line},
      {"\"restart", "restart", end_of_line},
      {"restart\"", "restart\"", end_of_line},
      {",", "", comma},
      {"a,", "a", comma},
      {"a-very-long-answer,", "a-very-long-answer", comma},
  };
  for (const auto& [line, text, follower] : cases) {
    EXPECT_EQ(take_text_item(line), (TextItem{text, follower})) << line;
  }
}

// A comma anywhere in a line ends the plain item there, at every length and place.
TEST(TakeTextItem, ACommaEndsThePlainItemWhereverItStands) {
  for (std::size_t length = 1; length <= 24; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      // The filler has no blanks, so nothing is trimmed and the item is exactly what stands before
      // the comma. For length 5 and place 3 the line is "ggg,g" and the item "ggg"; place 0 gives
      // an empty item.
      std::string line(length, 'g');
      line[at] = ',';
      EXPECT_EQ(take_text_item(line), (TextItem{TextView(line).substr(0, at), TextItem::Follower::comma}))
          << length << " " << at;
    }
  }
}

struct ComparisonCase {
  const char* a;
  const char* b;
  bool equal;
};

TEST(TextsEqual, SameLengthAndSameCodesWithCaseCounting) {
  // The last pair differs only in the bit 0x20, the same one that separates 'G' from 'g', so case
  // must count for codes above ASCII too.
  const ComparisonCase cases[] = {
      {"go", "go", true},       {"GO", "go", false},   {"Go", "go", false},       {"go ", "go", false},
      {" go", "go", false},     {"g", "go", false},    {"", "", true},            {"", "go", false},
      {"restart", "restart", true}, {"Restart", "restart", false}, {"\xe9", "\xe9", true}, {"\xe9", "\xc9", false},
  };
  // Each pair is compared both ways round, so that a shorter text is met as the first argument and
  // as the second.
  for (const auto& [a, b, equal] : cases) {
    EXPECT_EQ(texts_equal(a, b), equal) << '"' << a << "\" \"" << b << '"';
    EXPECT_EQ(texts_equal(b, a), equal) << '"' << b << "\" \"" << a << '"';
  }
}

// Texts are compared in pieces of several bytes: a difference in any one byte, at every
// length, is seen.
TEST(TextsEqual, ADifferenceInAnyOneByteAtEveryLength) {
  const std::string source = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (std::size_t length = 0; length <= source.size(); ++length) {
    const std::string text = source.substr(0, length);
    // The copy has its own storage, so equality has to come from the bytes and not from a shared
    // address.
    EXPECT_TRUE(texts_equal(text, std::string(text))) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string other = text;
      // This code does not occur in the source text, so the changed byte differs at every place.
      other[at] = '\xff';
      EXPECT_FALSE(texts_equal(text, other)) << length << " " << at;
      EXPECT_FALSE(texts_equal(other, text)) << length << " " << at;
    }
  }
}

}  // namespace
}  // namespace zobrilla
