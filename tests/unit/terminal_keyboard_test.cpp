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

std::vector<Key> all_keys(ByteSource& source) {
  NoFailures failures;
  TerminalKeyboard keyboard(source, failures);
  std::vector<Key> keys;
  for (Key key = keyboard.next_key(); key.name != KeyName::end_of_input; key = keyboard.next_key()) keys.push_back(key);
  return keys;
}

Key named(KeyName name) { return {name, 0}; }

std::string row_name(const ::testing::TestParamInfo<SentPress>& info) { return info.param.name; }

class EverySequenceSplit : public ::testing::TestWithParam<SentPress> {};

TEST_P(EverySequenceSplit, AcrossTwoReadsDecodesTheSame) {
  const auto& [name, bytes, press] = GetParam();
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    TimedInput source({{bytes.substr(0, split)}, {bytes.substr(split) + "z", milliseconds{5}}});
    EXPECT_EQ(all_keys(source), (std::vector<Key>{key_for_press(press), character_key('z')})) << "split at " << split;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, EverySequenceSplit, ::testing::ValuesIn(testing::terminal_presses()), row_name);

struct LongString {
  const char* name;
  std::string bytes;
};

void PrintTo(const LongString& row, std::ostream* out) { *out << row.name; }

class ALongString : public ::testing::TestWithParam<LongString> {};

TEST_P(ALongString, IsCutAtTheLongestSequenceTheSameInAnySplit) {
  const std::string& bytes = GetParam().bytes;
  TimedInput whole({{bytes}});
  const std::vector<Key> expected = all_keys(whole);
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    TimedInput source({{bytes.substr(0, split)}, {bytes.substr(split), milliseconds{5}}});
    ASSERT_EQ(all_keys(source), expected) << "split at " << split;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Strings, ALongString,
    ::testing::Values(LongString{"Osc", "\x1b]0;" + std::string(100, 't') + "\x07"},
                      LongString{"Dcs", "\x1bP1+r" + std::string(100, '6') + "\x1b\\"},
                      LongString{"Apc", "\x1b_G" + std::string(100, 'a') + "\x1b\\"},
                      LongString{"EightBitOsc", "\x9d" + std::string(100, 't') + "\x9c"},
                      LongString{"TerminatorAcrossTheCut", "\x1b]" + std::string(61, 't') + "\x1b\\x"}),
    [](const ::testing::TestParamInfo<LongString>& info) { return std::string(info.param.name); });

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
  TimedInput source({{"\x1b"}, {after, delay}});
  if (!then.empty()) source.then({then, then_delay});
  EXPECT_EQ(all_keys(source), keys);
  EXPECT_EQ(source.waits.front(), TerminalKeyboard::sequence_wait);
}

INSTANTIATE_TEST_SUITE_P(
    Delays, AnEscFollowedByAKey,
    ::testing::Values(EscDelay{"LetterAtOnce", "x", milliseconds{0}, {named(KeyName::bell)}},
                      EscDelay{"LetterAfter10ms", "x", milliseconds{10}, {named(KeyName::bell)}},
                      EscDelay{"LetterAfter250ms", "x", milliseconds{250}, {named(KeyName::escape), character_key('x')}},
                      EscDelay{"EnterAtOnce", "\r", milliseconds{0}, {named(KeyName::no_effect)}},
                      EscDelay{"EnterAfter10ms", "\r", milliseconds{10}, {named(KeyName::no_effect)}},
                      EscDelay{"EnterAfter250ms", "\r", milliseconds{250}, {named(KeyName::escape), named(KeyName::enter)}},
                      EscDelay{"BreakAtOnce", "\x03", milliseconds{0}, {named(KeyName::break_key)}},
                      EscDelay{"EscAfter250ms", "\x1b", milliseconds{250}, {named(KeyName::escape), named(KeyName::escape)}},
                      // Two Escs that come together wait once: a key 70 ms later is a key of its own.
                      EscDelay{"EscAtOnceThenLetterAfter70ms", "\x1b", milliseconds{0},
                               {named(KeyName::escape), named(KeyName::escape), character_key('x')}, "x",
                               milliseconds{70}},
                      EscDelay{"EscAtOnceThenLetterAfter30ms", "\x1b", milliseconds{0},
                               {named(KeyName::escape), named(KeyName::bell)}, "x", milliseconds{30}}),
    [](const ::testing::TestParamInfo<EscDelay>& info) { return std::string(info.param.name); });

TEST(TerminalKeyboard, AnEscWithMoreBytesAlreadyThereDoesNotWait) {
  TimedInput source({{"\x1b[Dab\x1b"}});
  EXPECT_EQ(all_keys(source),
            (std::vector<Key>{named(KeyName::left), character_key('a'), character_key('b'), named(KeyName::escape)}));
  EXPECT_EQ(source.waits.size(), 1u);  // only for the Esc at the end
}

TEST(TerminalKeyboard, KeysInALongPasteAreTakenInOrderAcrossBlocks) {
  std::string paste;
  for (int i = 0; i < 3000; ++i) paste += "\xc3\xa9\x1b[C";
  testing::ScriptedSource source(paste, 1000);
  const std::vector<Key> keys = all_keys(source);
  ASSERT_EQ(keys.size(), 6000u);
  for (std::size_t i = 0; i < keys.size(); i += 2) {
    ASSERT_EQ(keys[i], character_key(0x82)) << i;
    ASSERT_EQ(keys[i + 1], named(KeyName::right)) << i;
  }
}

TEST(TerminalKeyboard, ReportsBetweenTypedKeysTypeNothing) {
  TimedInput source({{"a\x1b[M !!b\x1bP1$r0m\x1b\\c\x1b[I"}});
  EXPECT_EQ(all_keys(source), (std::vector<Key>{character_key('a'), named(KeyName::no_effect), character_key('b'),
                                                named(KeyName::no_effect), character_key('c'), named(KeyName::no_effect)}));
}

}  // namespace
}  // namespace zobrilla
