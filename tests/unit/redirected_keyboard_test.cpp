#include "console/redirected_keyboard.hpp"

#include <gtest/gtest.h>

#include <deque>

#include "support/fake_streams.hpp"
#include "support/key_printing.hpp"
#include "support/no_failures.hpp"

namespace zobrilla {
namespace {

std::vector<Key> keys_of(std::deque<testing::Read> reads, std::size_t count) {
  testing::FakeBreakChecking breaks;
  testing::LinedUpSource source(std::move(reads), breaks);
  testing::NoFailures failures;
  RedirectedKeyboard keyboard(source, breaks, failures);
  std::vector<Key> keys;
  for (std::size_t i = 0; i < count; ++i) keys.push_back(keyboard.next_key());
  return keys;
}

using Kind = ReadOutcome::Kind;
constexpr Key break_key{KeyAction::break_run};
constexpr Key end_of_input{KeyAction::end_of_input};

TEST(RedirectedKeyboard, ABreakIsTakenAtOnceWhereverTheTerminalsInterruptFindsTheRead) {
  // Interrupting a read that waits for a pipe: taken before any byte that comes later.
  EXPECT_EQ(keys_of({{Kind::interrupted, "", true}, {Kind::data, "go"}}, 2),
            (std::vector<Key>{break_key, character_key('g')}));
  // A signal that is not a break: the read goes on.
  EXPECT_EQ(keys_of({{Kind::interrupted, ""}, {Kind::data, "g"}}, 2),
            (std::vector<Key>{character_key('g'), end_of_input}));
  // Coming with the end of the input: the break, not the end.
  EXPECT_EQ(keys_of({{Kind::end, "", true}}, 1), (std::vector<Key>{break_key}));
  // Raised while keys already read wait: before them, in its turn.
  EXPECT_EQ(keys_of({{Kind::data, "ab", true}}, 3),
            (std::vector<Key>{break_key, character_key('a'), character_key('b')}));
}

TEST(RedirectedKeyboard, EveryByteIsTheKeyOfItsCode) {
  EXPECT_EQ(keys_of({{Kind::data, std::string("\r\n\x03\x7f\0", 5)}}, 6),
            (std::vector<Key>{{KeyAction::accept_line}, {KeyAction::insert_mode_off}, break_key, character_key(127),
                              character_key(254), end_of_input}));
}

TEST(RedirectedKeyboard, TheBytesReadAheadAreTheKeysToComeAndAreTakenAtOnceOrOneByOne) {
  testing::FakeBreakChecking breaks;
  testing::LinedUpSource source({{Kind::data, "ab\rcd"}}, breaks);
  testing::NoFailures failures;
  RedirectedKeyboard keyboard(source, breaks, failures);
  EXPECT_EQ(keyboard.bytes_waiting(), "") << "nothing is read before a key is asked for";
  EXPECT_EQ(keyboard.next_key(), character_key('a'));
  EXPECT_EQ(keyboard.bytes_waiting(), "b\rcd");
  keyboard.take_bytes(2);
  EXPECT_EQ(keyboard.bytes_waiting(), "cd");
  EXPECT_EQ(keyboard.next_key(), character_key('c'));
  keyboard.return_unread_input();
  EXPECT_EQ(source.unread_bytes, 1U);
}

TEST(RedirectedKeyboard, ABreakFoundWhileBytesWaitComesBeforeThem) {
  testing::FakeBreakChecking breaks;
  testing::LinedUpSource source({{Kind::data, "ab"}}, breaks);
  testing::NoFailures failures;
  RedirectedKeyboard keyboard(source, breaks, failures);
  EXPECT_EQ(keyboard.next_key(), character_key('a'));
  breaks.pending_break = true;  // the terminal's interrupt, after the read
  EXPECT_EQ(keyboard.bytes_waiting(), "");
  EXPECT_TRUE(keyboard.key_waiting());
  EXPECT_EQ(keyboard.next_key(), break_key);
  EXPECT_EQ(keyboard.bytes_waiting(), "b");
  EXPECT_EQ(keyboard.next_key(), character_key('b'));
}

}  // namespace
}  // namespace zobrilla
