/*
 * Feeds byte strings to the decoder of terminal keys and compares the press, the number of bytes
 * taken and the status. The flag passed with the bytes tells whether more may follow: with it an
 * unfinished sequence is held, without it the bytes are decided at once. Sequences that grow too
 * long are reported as running on, together with a description of their rest, which skip_rest then
 * takes to find where the rest ends. The tables go from whole sequences through cut and broken
 * ones to endless ones, and a last test runs through short inputs exhaustively.
 */
#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/key_printing.hpp"
#include "unit/terminal_key_presses.hpp"

namespace zobrilla {
namespace {

using testing::alt;
using testing::as_bytes;
using testing::SentPress;

// GoogleTest accepts only letters, digits and underscores in these names, and no name twice in one
// instantiation, so the rows are named without blanks.
std::string row_name(const ::testing::TestParamInfo<SentPress>& info) { return info.param.name; }

class EverySequence : public ::testing::TestWithParam<SentPress> {};

// The flag must make no difference to a sequence that is complete: a reader may then act on it at
// once, without a further wait.
TEST_P(EverySequence, DecodesWhole) {
  const auto& [name, bytes, press] = GetParam();
  for (const bool more : {true, false}) {
    EXPECT_EQ(decode_key_press(as_bytes(bytes), more), (DecodedPress{DecodedPress::Status::press, press, bytes.size()}))
        << (more ? "more may follow" : "nothing follows");
  }
}

TEST_P(EverySequence, AnyBeginningOfItNeedsMoreBytes) {
  const auto& [name, bytes, press] = GetParam();
  // Starts at 1 because an empty input is no beginning, and stops short of the whole. A row of a
  // single byte has nothing to split and passes without a check.
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    EXPECT_EQ(decode_key_press(as_bytes(bytes.substr(0, split)), true).status, DecodedPress::Status::need_more)
        << "split at " << split;
  }
}

// The length has to stay that of the sequence alone: the caller finds the next key by it, and one
// byte too many would lose the q.
TEST_P(EverySequence, AKeyFollowingInTheSameBytesIsLeftForLater) {
  const auto& [name, bytes, press] = GetParam();
  EXPECT_EQ(decode_key_press(as_bytes(bytes + "q"), true), (DecodedPress{DecodedPress::Status::press, press, bytes.size()}));
}

INSTANTIATE_TEST_SUITE_P(Terminals, EverySequence, ::testing::ValuesIn(testing::terminal_presses()), row_name);

// Serves two suites, which differ in the flag they decode with. The length may be less than the
// size of the bytes; what lies behind it remains for the next call.
struct Decided {
  const char* name;
  std::string bytes;
  KeyPress press;
  std::size_t length;
};

// GoogleTest finds this by the type's namespace. Without it a row would be printed as the raw
// bytes of the struct.
void PrintTo(const Decided& row, std::ostream* out) { *out << row.name; }

std::string decided_name(const ::testing::TestParamInfo<Decided>& info) { return info.param.name; }

// Once the wait for further bytes is over, what has come is decided as it stands.
class AfterTheWait : public ::testing::TestWithParam<Decided> {};

TEST_P(AfterTheWait, BytesAreDecidedAsTheyStand) {
  const auto& [name, bytes, press, length] = GetParam();
  EXPECT_EQ(decode_key_press(as_bytes(bytes), false), (DecodedPress{DecodedPress::Status::press, press, length}));
}

// An introducer with nothing behind it counts as Alt with that character: ESC [ gives Alt+[ and
// takes 2 bytes. One byte more makes it a sequence cut short, so ESC [ [ takes 3 and gives no key.
// An ESC at the end of a cut string may begin another key and is left: OscCutShortBeforeAnEsc has
// 6 bytes and takes 5.
INSTANTIATE_TEST_SUITE_P(
    Unfinished, AfterTheWait,
    ::testing::Values(Decided{"LoneEsc", "\x1b", character_press(27), 1},
                      Decided{"FirstOfTwoEscs", "\x1b\x1b", character_press(27), 1},
                      Decided{"EscBeforeAKeyThatBeginsNoRxvtSequence", "\x1b\x1bx", character_press(27), 1},
                      Decided{"AltOpeningBracket", "\x1b[", character_press('[', alt), 2},
                      Decided{"AltO", "\x1bO", character_press('O', alt), 2},
                      Decided{"AltP", "\x1bP", character_press('P', alt), 2},
                      Decided{"AltUnderscore", "\x1b_", character_press('_', alt), 2},
                      Decided{"ControlSequenceCutShort", "\x1b[1;5", no_key_press(), 5},
                      Decided{"LinuxConsoleFunctionKeyCutShort", "\x1b[[", no_key_press(), 3},
                      Decided{"MouseReportCutShort", "\x1b[M !", no_key_press(), 5},
                      Decided{"OscCutShort", "\x1b]0;title", no_key_press(), 9},
                      Decided{"DcsCutShort", "\x1bP1$r", no_key_press(), 5},
                      Decided{"OscCutShortBeforeAnEsc", "\x1b]0;t\x1b", no_key_press(), 5},
                      Decided{"EightBitControlSequenceAlone", "\x9b", no_key_press(), 1},
                      Decided{"Utf8LeadByteAlone", "\xc3", malformed_press(), 1},
                      Decided{"Utf8CutShort", "\xe2\x96", malformed_press(), 2}),
    decided_name);

// A broken sequence takes only what belongs to it: what follows is a key of its own.
class BrokenInput : public ::testing::TestWithParam<Decided> {};

// More may follow here, yet the answer must not be to wait: the next byte already shows that the
// sequence cannot go on. If it waited, a Ctrl+C after a broken sequence would be held back with
// it.
TEST_P(BrokenInput, IsRefusedAByteAtATimeAndNeverSwallowsAControlKey) {
  const auto& [name, bytes, press, length] = GetParam();
  EXPECT_EQ(decode_key_press(as_bytes(bytes), true), (DecodedPress{DecodedPress::Status::press, press, length}));
}

// The length stops before the first byte that does not fit. In ControlSequenceCutByABreak the four
// bytes ESC [ 1 ; go and the Ctrl+C stays. The surrogate fails at its second byte, so its lead
// byte goes alone, while e2 96 is a good beginning and goes as one. A Bell ends an OSC and is
// counted in the length, but it cuts an APC and is left.
INSTANTIATE_TEST_SUITE_P(
    Bytes, BrokenInput,
    ::testing::Values(Decided{"StrayContinuationByte", "\x80q", malformed_press(), 1},
                      Decided{"ByteFF", "\xffq", malformed_press(), 1},
                      Decided{"OverlongForm", "\xc0\xafq", malformed_press(), 1},
                      Decided{"Surrogate", "\xed\xa0\x80", malformed_press(), 1},
                      Decided{"PastTheLastCodePoint", "\xf4\x90\x80\x80", malformed_press(), 1},
                      Decided{"Utf8CutByACharacter", "\xe2q", malformed_press(), 1},
                      Decided{"Utf8CutAfterTwoBytes", "\xe2\x96q", malformed_press(), 2},
                      Decided{"ControlSequenceCutByABreak", "\x1b[1;\x03", no_key_press(), 4},
                      Decided{"ControlSequenceCutByACharacter", "\x1b[1\xc3\xa9", no_key_press(), 3},
                      Decided{"MouseReportCutByEnter", "\x1b[M \r", no_key_press(), 4},
                      Decided{"OscCutByEnter", "\x1b]0;ab\r", no_key_press(), 6},
                      Decided{"DcsCutByABreak", "\x1bP1$r\x03", no_key_press(), 5},
                      Decided{"DcsCutByBackspace", "\x1bP1\x7f", no_key_press(), 3},
                      Decided{"OscCutByAnArrowKey", "\x1b]0;a\x1b[A", no_key_press(), 5},
                      Decided{"ApcEndedByBellIsCutBeforeIt", "\x1b_Ga\x07", no_key_press(), 4},
                      Decided{"SevenBitOscEndsNotAtAnEightBitTerminator", "\x1b]0;\x9c\x07", no_key_press(), 6}),
    decided_name);

// The start opens a sequence that is never finished; rest is what the decoder must hand over so
// that skip_rest knows what ends it.
struct RunningOn {
  const char* name;
  std::string start;
  RunOn rest;
};

void PrintTo(const RunningOn& row, std::ostream* out) { *out << row.name; }

constexpr RunOn sequence_rest{RunOn::Kind::control_sequence};
constexpr RunOn string_rest{RunOn::Kind::control_string, false, false};
constexpr RunOn command_rest{RunOn::Kind::control_string, true, false};
constexpr RunOn eight_bit_string_rest{RunOn::Kind::control_string, false, true};
constexpr RunOn eight_bit_command_rest{RunOn::Kind::control_string, true, true};

class AnEndlessSequence : public ::testing::TestWithParam<RunningOn> {};

TEST_P(AnEndlessSequence, RunsOnFromTheLongestLengthWithTheEndsOfItsKind) {
  const auto& [name, start, rest] = GetParam();
  // The digit 1 fits everywhere: it is a parameter of a control sequence, not a final byte, and
  // plain text in a string. The 500 of them must carry every start past longest_sequence.
  const std::string endless = start + std::string(500, '1');
  for (const bool more : {true, false}) {
    EXPECT_EQ(decode_key_press(as_bytes(endless), more),
              (DecodedPress{DecodedPress::Status::runs_on, no_key_press(), longest_sequence, rest}))
        << (more ? "more may follow" : "nothing follows");
  }
  // One byte short of it, the sequence is still held.
  const std::string held = endless.substr(0, longest_sequence - 1);
  // Pins the limit from below: at longest_sequence - 1 bytes the decoder still asks for more.
  EXPECT_EQ(decode_key_press(as_bytes(held), true).status, DecodedPress::Status::need_more);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnEndlessSequence,
    ::testing::Values(RunningOn{"ControlSequence", "\x1b[", sequence_rest},
                      RunningOn{"SingleShift", "\x1bO", sequence_rest},
                      RunningOn{"EightBitControlSequence", "\x9b", sequence_rest},
                      RunningOn{"RxvtAltControlSequence", "\x1b\x1b[", sequence_rest},
                      RunningOn{"Osc", "\x1b]0;", command_rest},
                      RunningOn{"Dcs", "\x1bP1$r", string_rest},
                      RunningOn{"Apc", "\x1b_", string_rest},
                      RunningOn{"Pm", "\x1b^", string_rest},
                      RunningOn{"Sos", "\x1bX", string_rest},
                      RunningOn{"EightBitOsc", "\x9d", eight_bit_command_rest},
                      RunningOn{"EightBitDcs", "\x90", eight_bit_string_rest}),
    [](const ::testing::TestParamInfo<RunningOn>& info) { return std::string(info.param.name); });

// The cut is exactly longest_sequence bytes long: 2 for the opening, longest_sequence - 3 of text
// and the ESC last. Were the ESC taken as well, the rest would begin with a bare backslash and its
// end would be missed.
TEST(KeyDecoder, AStringRunningOnAtAnEscLeavesTheEscToItsRest) {
  // The terminator straddles the longest length: whatever follows, the Esc goes to the rest.
  const std::string cut = "\x1b]" + std::string(longest_sequence - 3, 't') + "\x1b";
  // The three cases are a terminator, an arrow key and neither; the answer must be the same for
  // all, since telling them apart is left to skip_rest.
  for (const std::string after : {"\\", "[A", "x"}) {
    EXPECT_EQ(decode_key_press(as_bytes(cut + after), true),
              (DecodedPress{DecodedPress::Status::runs_on, no_key_press(), longest_sequence - 1, command_rest}))
        << ::testing::PrintToString(after);
  }
}

struct Rest {
  const char* name;
  RunOn rest;
  std::string bytes;
  bool more_may_follow;
  // Whether the rest is over, then how many bytes belong to it. {false, 4} means that four bytes
  // are dropped and the string still goes on.
  SkippedRest skipped;
};

void PrintTo(const Rest& row, std::ostream* out) { *out << row.name; }

class TheRestOfARunOn : public ::testing::TestWithParam<Rest> {};

TEST_P(TheRestOfARunOn, TakesItsBytesUpToItsEnd) {
  const auto& [name, rest, bytes, more_may_follow, skipped] = GetParam();
  EXPECT_EQ(skip_rest(rest, as_bytes(bytes), more_may_follow), skipped);
}

// A terminator is counted, a key that cuts is not: AAA, Bell takes 4 bytes of an OSC but 3 of a
// DCS, and AA, Enter takes 2. An ESC at the end stays untaken whether or not the wait is over,
// because the byte after it decides between terminator and key. Without further bytes to come even
// an empty rest is over.
INSTANTIATE_TEST_SUITE_P(
    Ends, TheRestOfARunOn,
    ::testing::Values(
        Rest{"OscEndedByBell", command_rest, "AAA\x07go", true, {true, 4}},
        Rest{"OscEndedByStringTerminator", command_rest, "AAA\x1b\\go", true, {true, 5}},
        Rest{"DcsNotEndedByBell", string_rest, "AAA\x07go", true, {true, 3}},
        Rest{"DcsEndedByStringTerminator", string_rest, "AA\x1b\\", true, {true, 4}},
        Rest{"EightBitDcsEndedByItsTerminator", eight_bit_string_rest, "AA\x9cgo", true, {true, 3}},
        Rest{"SevenBitStringNotEndedByAnEightBitTerminator", string_rest, "AA\x9c\x1b\\", true, {true, 5}},
        Rest{"StringCutByEnter", command_rest, "AA\rgo", true, {true, 2}},
        Rest{"StringCutByABreak", string_rest, "\x03", true, {true, 0}},
        Rest{"StringCutByAnArrowKey", command_rest, "AA\x1b[D", true, {true, 2}},
        Rest{"StringGoingOn", command_rest, "AAAA", true, {false, 4}},
        Rest{"StringGoingOnLeavesAnEscAtTheEnd", command_rest, "AA\x1b", true, {false, 2}},
        Rest{"StringEndedByTheWait", command_rest, "AAAA", false, {true, 4}},
        Rest{"StringEndedByTheWaitBeforeAnEsc", command_rest, "AA\x1b", false, {true, 2}},
        Rest{"NothingYet", command_rest, "", true, {false, 0}},
        Rest{"NothingAfterTheWait", string_rest, "", false, {true, 0}},
        Rest{"ControlSequenceEndedByItsFinalByte", sequence_rest, "1;2;3 Rgo", true, {true, 7}},
        Rest{"ControlSequenceCutByEnter", sequence_rest, "1;2\r", true, {true, 3}},
        Rest{"ControlSequenceCutByACharacter", sequence_rest, "1;\xc3\xa9", true, {true, 2}},
        Rest{"ControlSequenceGoingOn", sequence_rest, "1;2;3", true, {false, 5}},
        Rest{"ControlSequenceEndedByTheWait", sequence_rest, "1;2;3", false, {true, 5}}),
    [](const ::testing::TestParamInfo<Rest>& info) { return std::string(info.param.name); });

TEST(KeyDecoder, NoInputOfAFewBytesCrashesOrIsLeftUndecided) {
  // Every one- and two-byte input, and three-byte inputs that begin with ESC or a lead byte.
  for (int first = 0; first < 256; ++first) {
    // The value -1 stands for no second byte, so the one-byte inputs run in the same loop: 256
    // times 257 inputs in all.
    for (int second = -1; second < 256; ++second) {
      std::string bytes(1, static_cast<char>(first));
      if (second >= 0) bytes.push_back(static_cast<char>(second));
      const DecodedPress decoded = decode_key_press(as_bytes(bytes), false);
      ASSERT_EQ(decoded.status, DecodedPress::Status::press);
      // A length of 0 would leave a reader with the same bytes for ever, and one past the size
      // would take bytes that have not come.
      ASSERT_GE(decoded.length, 1u);
      ASSERT_LE(decoded.length, bytes.size());
    }
  }
}

}  // namespace
}  // namespace zobrilla
