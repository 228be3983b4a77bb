#include "console/terminal_keyboard.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_table.hpp"
#include "support/fake_streams.hpp"
#include "support/key_printing.hpp"
#include "unit/terminal_key_presses.hpp"

namespace zobrilla {
namespace {

using std::chrono::milliseconds;
using testing::SentPress;

// Bytes that arrive in the pieces a test gives, each a delay after the read of the one
// before; readable_within tells whether the next piece has come by the end of the wait, the
// time waited before running on.
class TimedSource final : public ByteSource {
 public:
  struct Piece {
    milliseconds delay;
    std::string bytes;
  };
  explicit TimedSource(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {}

  ReadOutcome read(std::span<unsigned char> into) override {
    if (next_ == pieces_.size()) return {ReadOutcome::Kind::end};
    const std::string& bytes = pieces_[next_].bytes;
    const std::size_t count = std::min(into.size(), bytes.size() - offset_);
    std::copy_n(bytes.begin() + static_cast<long>(offset_), count, into.begin());
    offset_ += count;
    if (offset_ == bytes.size()) ++next_, offset_ = 0;
    waited_ = milliseconds{0};
    return {ReadOutcome::Kind::data, count};
  }
  bool readable_within(milliseconds wait) override {
    waits.push_back(wait);
    if (next_ == pieces_.size() || offset_ > 0 || pieces_[next_].delay <= waited_ + wait) return true;
    waited_ += wait;
    return false;
  }
  void discard_typed_ahead() override {}
  void unread(std::size_t) override {}

  std::vector<milliseconds> waits;

 private:
  std::vector<Piece> pieces_;
  std::size_t next_ = 0;
  std::size_t offset_ = 0;
  milliseconds waited_{0};  // since the last read
};

struct NoFailures final : DeviceFailureHandling {
  [[noreturn]] void device_failed(DeviceFault) override { throw std::runtime_error("device failed"); }
};

std::vector<Key> all_keys(ByteSource& source) {
  NoFailures failures;
  TerminalKeyboard keyboard(source, failures);
  std::vector<Key> keys;
  for (Key key = keyboard.next_key(); key.action != KeyAction::end_of_input; key = keyboard.next_key()) keys.push_back(key);
  return keys;
}

Key named(KeyAction name) { return {name, 0}; }

std::string row_name(const ::testing::TestParamInfo<SentPress>& info) { return info.param.name; }

class EverySequenceSplit : public ::testing::TestWithParam<SentPress> {};

TEST_P(EverySequenceSplit, AcrossTwoReadsDecodesTheSame) {
  const auto& [name, bytes, press] = GetParam();
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    TimedSource source({{milliseconds{0}, bytes.substr(0, split)}, {milliseconds{5}, bytes.substr(split) + "z"}});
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
  TimedSource whole({{milliseconds{0}, bytes}});
  const std::vector<Key> expected = all_keys(whole);
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    TimedSource source({{milliseconds{0}, bytes.substr(0, split)}, {milliseconds{5}, bytes.substr(split)}});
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
  std::vector<TimedSource::Piece> pieces{{milliseconds{0}, "\x1b"}, {delay, after}};
  if (!then.empty()) pieces.push_back({then_delay, then});
  TimedSource source(pieces);
  EXPECT_EQ(all_keys(source), keys);
  EXPECT_EQ(source.waits.front(), TerminalKeyboard::sequence_wait);
}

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

TEST(TerminalKeyboard, AnEscWithMoreBytesAlreadyThereDoesNotWait) {
  TimedSource source({{milliseconds{0}, "\x1b[Dab\x1b"}});
  EXPECT_EQ(all_keys(source),
            (std::vector<Key>{named(KeyAction::move_left), character_key('a'), character_key('b'), named(KeyAction::erase_line)}));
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
    ASSERT_EQ(keys[i + 1], named(KeyAction::move_right)) << i;
  }
}

TEST(TerminalKeyboard, ReportsBetweenTypedKeysTypeNothing) {
  TimedSource source({{milliseconds{0}, "a\x1b[M !!b\x1bP1$r0m\x1b\\c\x1b[I"}});
  EXPECT_EQ(all_keys(source), (std::vector<Key>{character_key('a'), named(KeyAction::nothing), character_key('b'),
                                                named(KeyAction::nothing), character_key('c'), named(KeyAction::nothing)}));
}

}  // namespace
}  // namespace zobrilla
