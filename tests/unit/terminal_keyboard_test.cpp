/*
 * Feeds scripted terminal bytes to a TerminalKeyboard and compares the keys that come out. Reads
 * may cut the bytes anywhere, so the tests split key sequences and long control strings at many
 * places and expect the same keys. Timing decides whether an Esc is a key of its own or the start
 * of something longer; for those tests a TimedInput is both byte source and clock and keeps a list
 * of the waits asked for. The slow-line tests depend on state the keyboard builds up from earlier
 * keys, so the order of the bytes within one run matters.
 */
#include "console/terminal_keyboard.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_table.hpp"
#include "support/fake_streams.hpp"
#include "support/key_printing.hpp"
#include "support/no_failures.hpp"
#include "support/timed_input.hpp"
#include "unit/terminal_key_presses.hpp"

namespace zobrilla {
namespace {

using std::chrono::milliseconds;
using testing::NoFailures;
using testing::SentPress;
using testing::TimedInput;

std::vector<Key> all_keys(ByteSource& source, Clock& clock) {
  NoFailures failures;
  // A new keyboard for each call, so a longer wait learned from one input cannot affect the next.
  TerminalKeyboard keyboard(source, clock, failures);
  std::vector<Key> keys;
  // The end_of_input key stops the loop and is not put into the result, so expected lists leave it
  // out.
  for (Key key = keyboard.next_key(); key.action != KeyAction::end_of_input; key = keyboard.next_key()) keys.push_back(key);
  return keys;
}

// One object serves as source and clock, so time moves on as the keyboard waits for its bytes.
std::vector<Key> all_keys(TimedInput& source) { return all_keys(source, source); }

// The second field is 0 because whole keys are compared, that field included.
Key named(KeyAction name) { return {name, 0}; }

std::string row_name(const ::testing::TestParamInfo<SentPress>& info) { return info.param.name; }

class EverySequenceSplit : public ::testing::TestWithParam<SentPress> {};

TEST_P(EverySequenceSplit, AcrossTwoReadsDecodesTheSame) {
  const auto& [name, bytes, press] = GetParam();
  // Both parts hold at least one byte: a three-byte sequence is cut after byte 1 and after byte 2,
  // and a one-byte key has no cut to try.
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    // The 5 ms gap is well within the wait. The z shows that decoding stops exactly at the end of
    // the sequence and neither swallows nor leaves over a byte.
    TimedInput source({{bytes.substr(0, split)}, {bytes.substr(split) + "z", milliseconds{5}}});
    EXPECT_EQ(all_keys(source), (std::vector<Key>{key_for_press(press), character_key('z')})) << "split at " << split;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, EverySequenceSplit, ::testing::ValuesIn(testing::terminal_presses()), row_name);

struct LongString {
  const char* name;
  std::string bytes;
};

// Names the row in failure messages instead of printing its hundred or so raw bytes.
void PrintTo(const LongString& row, std::ostream* out) { *out << row.name; }

class ALongString : public ::testing::TestWithParam<LongString> {};

TEST_P(ALongString, IsSkippedWholeTheSameInAnySplit) {
  const std::string& bytes = GetParam().bytes;
  TimedInput whole({{bytes}});
  // The unsplit read sets the expectation, because some rows have an ordinary x after the string
  // and so give more than one key.
  const std::vector<Key> expected = all_keys(whole);
  EXPECT_EQ(expected.front(), named(KeyAction::nothing));
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    TimedInput source({{bytes.substr(0, split)}, {bytes.substr(split), milliseconds{5}}});
    ASSERT_EQ(all_keys(source), expected) << "split at " << split;
  }
}

// In TerminatorAcrossTheCut the two opening bytes and 61 letters make 63, so the Esc of the
// terminator is byte 64 and its backslash byte 65.
INSTANTIATE_TEST_SUITE_P(
    Strings, ALongString,
    ::testing::Values(LongString{"Osc", "\x1b]0;" + std::string(100, 't') + "\x07"},
                      LongString{"Dcs", "\x1bP1+r" + std::string(100, '6') + "\x1b\\"},
                      LongString{"Apc", "\x1b_G" + std::string(100, 'a') + "\x1b\\"},
                      LongString{"EightBitOsc", "\x9d" + std::string(100, 't') + "\x9c"},
                      LongString{"TerminatorAcrossTheCut", "\x1b]" + std::string(61, 't') + "\x1b\\x"},
                      LongString{"ControlSequence", "\x1b[" + std::string(100, '1') + "Dx"}),
    [](const ::testing::TestParamInfo<LongString>& info) { return std::string(info.param.name); });

struct StringThenGo {
  const char* name;
  std::string string;
  // The most bytes the source hands over in one read.
  std::size_t read_size;
};

void PrintTo(const StringThenGo& row, std::ostream* out) { *out << row.name; }

class AStringOfAnyLength : public ::testing::TestWithParam<StringThenGo> {};

TEST_P(AStringOfAnyLength, TypesNothingOfIt) {
  const auto& [name, string, read_size] = GetParam();
  testing::ScriptedSource source(string + "go", read_size);
  testing::FixedClock clock;
  // However long the string, it gives a single key that does nothing, and the two letters after it
  // are typed as usual.
  EXPECT_EQ(all_keys(source, clock), (std::vector<Key>{named(KeyAction::nothing), character_key('g'), character_key('o')}));
}

// Long enough to need many reads: at 4096 bytes each, 100,000 bytes take 25.
const std::string hundred_kilobytes(100'000, 'A');

// Read sizes of 4095, 4096 and 4097 move the cuts to either side of a 4096-byte block, and size 1
// puts each byte of opening, text and terminator into a read of its own.
INSTANTIATE_TEST_SUITE_P(
    Strings, AStringOfAnyLength,
    ::testing::Values(StringThenGo{"OscOf100Bytes", "\x1b]0;" + std::string(100, 'A') + "\x07", 4096},
                      StringThenGo{"OscOf100BytesAByteAtATime", "\x1b]0;" + std::string(100, 'A') + "\x07", 1},
                      StringThenGo{"OscOf100Kilobytes", "\x1b]0;" + hundred_kilobytes + "\x07", 4096},
                      StringThenGo{"OscOf100KilobytesIn1000ByteReads", "\x1b]0;" + hundred_kilobytes + "\x1b\\", 1000},
                      StringThenGo{"DcsOf100KilobytesAByteAtATime", "\x1bP" + hundred_kilobytes + "\x1b\\", 1},
                      StringThenGo{"ApcOf100Kilobytes", "\x1b_" + hundred_kilobytes + "\x1b\\", 4096},
                      StringThenGo{"PmOf100Kilobytes", "\x1b^" + hundred_kilobytes + "\x1b\\", 4095},
                      StringThenGo{"SosOf100Kilobytes", "\x1bX" + hundred_kilobytes + "\x1b\\", 4097},
                      StringThenGo{"EightBitDcsOf100Kilobytes", "\x90" + hundred_kilobytes + "\x9c", 4096},
                      StringThenGo{"ControlSequenceOf100Kilobytes", "\x1b[" + std::string(100'000, ';') + "q", 4096}),
    [](const ::testing::TestParamInfo<StringThenGo>& info) { return std::string(info.param.name); });

TEST(TerminalKeyboard, AStringThatStopsComingEndsAtTheWaitAndWhatFollowsIsTyped) {
  // The string has no terminator. The 250 ms gap is longer than the keyboard waits for more of it,
  // so the string is given up there and "go" counts as typing.
  TimedInput source({{"\x1b]0;" + std::string(100, 'A'), milliseconds{0}}, {"go", milliseconds{250}}});
  EXPECT_EQ(all_keys(source), (std::vector<Key>{named(KeyAction::nothing), character_key('g'), character_key('o')}));
}

TEST(TerminalKeyboard, AStringCutByEnterLeavesEnterAKey) {
  // Enter is not taken as part of the unfinished string, so a user can still end the line after a
  // broken one. Reads of 7 bytes spread the string over many blocks.
  testing::ScriptedSource source("\x1b]0;" + std::string(300, 'A') + "\rgo", 7);
  testing::FixedClock clock;
  EXPECT_EQ(all_keys(source, clock), (std::vector<Key>{named(KeyAction::nothing), named(KeyAction::accept_line),
                                                       character_key('g'), character_key('o')}));
}

// `after` arrives `delay` after a lone Esc, and `keys` is everything the whole row should give,
// including what `then` adds.
struct EscDelay {
  const char* name;
  std::string after;
  milliseconds delay;
  std::vector<Key> keys;
  // A key that comes after those.
  std::string then{};
  milliseconds then_delay{0};
};

void PrintTo(const EscDelay& row, std::ostream* out) { *out << row.name; }

class AnEscFollowedByAKey : public ::testing::TestWithParam<EscDelay> {};

TEST_P(AnEscFollowedByAKey, IsAltWithItWhenTheKeyComesWithinTheWait) {
  const auto& [name, after, delay, keys, then, then_delay] = GetParam();
  // Esc is a step by itself, so the keyboard has nothing behind it to look at and has to wait even
  // when the next key comes without delay.
  TimedInput source({{"\x1b"}, {after, delay}});
  if (!then.empty()) source.then({then, then_delay});
  EXPECT_EQ(all_keys(source), keys);
  // The first wait is the standard one, as no slow line has been learned yet.
  EXPECT_EQ(source.waits.front(), TerminalKeyboard::sequence_wait);
}

// Within the wait, Esc and x are one Alt key that rings the bell; after 250 ms they are an erased
// line and a typed x. Break stays a break even directly after Esc. With a wait of 50 ms, the last
// two rows put the letter on either side of it, at 70 and 30 ms.
INSTANTIATE_TEST_SUITE_P(
    Delays, AnEscFollowedByAKey,
    ::testing::Values(EscDelay{"LetterAtOnce", "x", milliseconds{0}, {named(KeyAction::ring_bell)}},
                      EscDelay{"LetterAfter10ms", "x", milliseconds{10}, {named(KeyAction::ring_bell)}},
                      EscDelay{"LetterAfter250ms", "x", milliseconds{250}, {named(KeyAction::erase_line), character_key('x')}},
                      EscDelay{"EnterAtOnce", "\r", milliseconds{0}, {named(KeyAction::nothing)}},
                      EscDelay{"EnterAfter10ms", "\r", milliseconds{10}, {named(KeyAction::nothing)}},
                      EscDelay{"EnterAfter250ms", "\r", milliseconds{250}, {named(KeyAction::erase_line), named(KeyAction::accept_line)}},
                      EscDelay{"BreakAtOnce", "\x03", milliseconds{0}, {named(KeyAction::break_run)}},
                      EscDelay{"EscAfter250ms", "\x1b", milliseconds{250}, {named(KeyAction::erase_line), named(KeyAction::erase_line)}},
                      // Two Escs that come together wait once: a key 70 ms later is a key of its own.
                      EscDelay{"EscAtOnceThenLetterAfter70ms", "\x1b", milliseconds{0},
                               {named(KeyAction::erase_line), named(KeyAction::erase_line), character_key('x')}, "x",
                               milliseconds{70}},
                      EscDelay{"EscAtOnceThenLetterAfter30ms", "\x1b", milliseconds{0},
                               {named(KeyAction::erase_line), named(KeyAction::ring_bell)}, "x", milliseconds{30}}),
    [](const ::testing::TestParamInfo<EscDelay>& info) { return std::string(info.param.name); });

// Bytes on a slow serial-like line: one at a time, the gaps between them taken in turn from
// `gaps`.
std::vector<TimedInput::Step> a_byte_at_a_time(const std::string& bytes, std::vector<int> gaps) {
  std::vector<TimedInput::Step> pieces;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // The first byte has no gap, so the list is entered at its second entry: with 55, 80, 62, 71,
    // 58 the bytes after the first wait 80, 62, 71, 58 and then 55 ms. A list of one entry repeats
    // it.
    pieces.push_back({bytes.substr(at, 1), milliseconds{at == 0 ? 0 : gaps[at % gaps.size()]}});
  }
  return pieces;
}

std::string times(int count, const std::string& bytes) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += bytes;
  return repeated;
}

std::vector<Key> times(int count, Key key) { return std::vector<Key>(static_cast<std::size_t>(count), key); }

// Takes the first list by value, so a shared list such as first_arrow_split stays as it is.
std::vector<Key> joined(std::vector<Key> keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// The first arrow the line splits is Esc and two characters; the wait then knows the line.
const std::vector<Key> first_arrow_split{named(KeyAction::erase_line), character_key('['), character_key('D')};

struct SlowLine {
  const char* name;
  std::vector<int> gaps;  // ms
};

void PrintTo(const SlowLine& row, std::ostream* out) { *out << row.name; }

class OnASlowLine : public ::testing::TestWithParam<SlowLine> {};

TEST_P(OnASlowLine, TenLeftArrowsAfterTheFirstSplitOneAreTenLefts) {
  // Eleven arrows are sent and ten expected as move_left, since the first is used up as three
  // separate keys while the keyboard learns the line.
  TimedInput source(a_byte_at_a_time(times(11, "\x1b[D"), GetParam().gaps));
  EXPECT_EQ(all_keys(source), joined(first_arrow_split, times(10, named(KeyAction::move_left))));
}

TEST_P(OnASlowLine, HomeDelAndTheApplicationKeysAfterTheFirstSplitOne) {
  // Seven sequences are sent: the first is split into three keys and the other six decode whole,
  // with Esc [ H and Esc [ 1 ~ both meaning home.
  TimedInput source(a_byte_at_a_time("\x1b[D\x1b[H\x1b[1~\x1b[3~\x1bOF\x1b[1;5D\x1b[C", GetParam().gaps));
  EXPECT_EQ(all_keys(source), joined(first_arrow_split, {named(KeyAction::move_home), named(KeyAction::move_home), named(KeyAction::delete_at_position),
                                                         named(KeyAction::move_end), named(KeyAction::word_left),
                                                         named(KeyAction::move_right)}));
}

// Every gap is over the first wait of 50 ms. In the third row the first arrow shows gaps of only
// 55 ms, while the third arrow has one of 80 ms after its Esc, so the learned wait has to leave
// room above the gaps it was learned from.
INSTANTIATE_TEST_SUITE_P(Gaps, OnASlowLine,
                         ::testing::Values(SlowLine{"Every80ms", {80}}, SlowLine{"Every55To80ms", {55, 80, 62, 71, 58}},
                                           SlowLine{"Every55msThen80ms", {55, 55, 55, 80}},
                                           SlowLine{"Every250ms", {250}}),
                         [](const ::testing::TestParamInfo<SlowLine>& info) { return std::string(info.param.name); });

TEST(TerminalKeyboard, ALoneEscOnAFastLinkActsWithinTheFirstWait) {
  // Arrows that come whole teach nothing: the Esc after them is still decided at 50 ms.
  std::vector<TimedInput::Step> pieces(5, {"\x1b[D", milliseconds{100}});
  // The x comes 250 ms after this Esc, which is late enough for two keys only if the wait has not
  // grown.
  pieces.push_back({"\x1b", milliseconds{100}});
  pieces.push_back({"x", milliseconds{250}});
  TimedInput source(pieces);
  EXPECT_EQ(all_keys(source), joined(times(5, named(KeyAction::move_left)), {named(KeyAction::erase_line), character_key('x')}));
  // The whole list is compared: the five arrows caused no wait at all, and the lone Esc caused one
  // of the first length.
  EXPECT_EQ(source.waits, std::vector<milliseconds>{TerminalKeyboard::sequence_wait});
}

TEST(TerminalKeyboard, ALoneEscOnALearnedSlowLineActsAfterTheLongerWait) {
  std::vector<TimedInput::Step> pieces = a_byte_at_a_time("\x1b[D", {80});
  pieces.push_back({"\x1b", milliseconds{80}});
  // The x must come later than the lengthened wait, or it would join the Esc as an Alt key.
  pieces.push_back({"x", milliseconds{400}});
  TimedInput source(pieces);
  EXPECT_EQ(all_keys(source), joined(first_arrow_split, {named(KeyAction::erase_line), character_key('x')}));
  // 320 ms is four times this line's 80 ms gap, and the x at 400 ms lies beyond it.
  EXPECT_EQ(source.waits.back(), milliseconds{320});
}

TEST(TerminalKeyboard, EscAndBracketCodesTypedByAPersonTeachNothing) {
  // Esc, then [ and D as a person types them, then Esc and a letter a quarter second on.
  TimedInput source({{"\x1b", milliseconds{0}}, {"[", milliseconds{600}}, {"D", milliseconds{600}},
                      {"\x1b", milliseconds{600}}, {"x", milliseconds{250}}});
  EXPECT_EQ(all_keys(source), joined(first_arrow_split, {named(KeyAction::erase_line), character_key('x')}));
  // Gaps of 600 ms are too long to count as a slow line. Had they been learned, the last Esc would
  // have waited longer and might have taken in the x at 250 ms.
  EXPECT_EQ(source.waits.back(), TerminalKeyboard::sequence_wait);
}

TEST(TerminalKeyboard, AnEscWithMoreBytesAlreadyThereDoesNotWait) {
  // The first Esc has its bytes behind it in the same read, so it can be decoded at once; only the
  // last one leaves a question open.
  TimedInput source({{"\x1b[Dab\x1b"}});
  EXPECT_EQ(all_keys(source),
            (std::vector<Key>{named(KeyAction::move_left), character_key('a'), character_key('b'), named(KeyAction::erase_line)}));
  EXPECT_EQ(source.waits.size(), 1u);  // only for the Esc at the end
}

TEST(TerminalKeyboard, KeysInALongPasteAreTakenInOrderAcrossBlocks) {
  std::string paste;
  // Each round is five bytes, a two-byte UTF-8 letter and a three-byte arrow, so the paste is
  // 15,000 bytes and takes at least 15 reads of up to 1000.
  for (int i = 0; i < 3000; ++i) paste += "\xc3\xa9\x1b[C";
  testing::ScriptedSource source(paste, 1000);
  testing::FixedClock clock;
  const std::vector<Key> keys = all_keys(source, clock);
  // Has to stop the test on a wrong count, because the loop below reads the keys in pairs.
  ASSERT_EQ(keys.size(), 6000u);
  for (std::size_t i = 0; i < keys.size(); i += 2) {
    // The letter sent as C3 A9 in UTF-8 is expected as 0x82, its place in code page 437.
    ASSERT_EQ(keys[i], character_key(0x82)) << i;
    ASSERT_EQ(keys[i + 1], named(KeyAction::move_right)) << i;
  }
}

TEST(TerminalKeyboard, ReportsBetweenTypedKeysTypeNothing) {
  // The three reports are a mouse report, whose three bytes after M are a space and two
  // exclamation marks, a device control string up to its Esc backslash, and a focus report. Each
  // becomes one key that does nothing, and the letter after it is kept.
  TimedInput source({{"a\x1b[M !!b\x1bP1$r0m\x1b\\c\x1b[I"}});
  EXPECT_EQ(all_keys(source), (std::vector<Key>{character_key('a'), named(KeyAction::nothing), character_key('b'),
                                                named(KeyAction::nothing), character_key('c'), named(KeyAction::nothing)}));
}

}  // namespace
}  // namespace zobrilla
