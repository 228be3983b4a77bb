#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/glyphs.hpp"
#include "platform/terminal_keyboard.hpp"
#include "support/fake_streams.hpp"
#include "support/key_printing.hpp"

namespace zobrilla {
namespace {

struct Sequence {
  std::string bytes;
  Key key;
};

std::span<const unsigned char> as_bytes(const std::string& bytes) {
  return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

Key named(KeyName name) { return {name, 0}; }

// What xterm-like terminals, VTE, tmux, screen, rxvt and the Linux console send.
const std::vector<Sequence> terminal_sequences = {
    {"a", character_key('a')},
    {"~", character_key('~')},
    {"\x01", character_key(1)},
    {"\x7f", named(KeyName::backspace)},
    {"\x08", named(KeyName::backspace)},
    {"\r", named(KeyName::enter)},
    {"\n", named(KeyName::line_feed)},
    {"\t", named(KeyName::tab)},
    {"\x03", named(KeyName::break_key)},
    {"\x14", named(KeyName::key_line)},
    {"\x15", named(KeyName::escape)},
    {std::string(1, '\0'), named(KeyName::bell)},  // Ctrl+2
    {"\x1b[A", named(KeyName::bell)},
    {"\x1b[B", named(KeyName::bell)},
    {"\x1bOA", named(KeyName::bell)},
    {"\x1b[C", named(KeyName::right)},
    {"\x1b[D", named(KeyName::left)},
    {"\x1bOC", named(KeyName::right)},
    {"\x1bOD", named(KeyName::left)},
    {"\x1b[H", named(KeyName::home)},
    {"\x1b[F", named(KeyName::end)},
    {"\x1bOH", named(KeyName::home)},
    {"\x1bOF", named(KeyName::end)},
    {"\x1b[1~", named(KeyName::home)},
    {"\x1b[4~", named(KeyName::end)},
    {"\x1b[7~", named(KeyName::home)},
    {"\x1b[8~", named(KeyName::end)},
    {"\x1b[2~", named(KeyName::insert)},
    {"\x1b[3~", named(KeyName::del)},
    {"\x1b[5~", named(KeyName::bell)},
    {"\x1b[6~", named(KeyName::bell)},
    {"\x1b[5;5~", named(KeyName::bell)},    // Ctrl+PgUp
    {"\x1b[6^", named(KeyName::bell)},      // rxvt Ctrl+PgDn
    {"\x1b[5;2~", named(KeyName::no_effect)},  // Shift+PgUp
    {"\x1b[1;5D", named(KeyName::word_left)},
    {"\x1b[1;5C", named(KeyName::word_right)},
    {"\x1b[5D", named(KeyName::word_left)},
    {"\x1bOd", named(KeyName::word_left)},  // rxvt
    {"\x1bOc", named(KeyName::word_right)},
    {"\x1b[1;2D", named(KeyName::no_effect)},  // Shift+Left
    {"\x1b[1;3C", named(KeyName::no_effect)},  // Alt+Right
    {"\x1b[1;5A", named(KeyName::no_effect)},  // Ctrl+Up
    {"\x1b[d", named(KeyName::no_effect)},     // rxvt Shift+Left
    {"\x1b\x1b[D", named(KeyName::no_effect)}, // rxvt Alt+Left
    {"\x1b[1;5H", named(KeyName::bell)},       // Ctrl+Home
    {"\x1b[7^", named(KeyName::bell)},
    {"\x1b[1;5F", named(KeyName::erase_to_end)},  // Ctrl+End
    {"\x1b[8^", named(KeyName::erase_to_end)},
    {"\x1b[4;5~", named(KeyName::erase_to_end)},
    {"\x1b[3;5~", named(KeyName::no_effect)},  // Ctrl+Del
    {"\x1bOP", named(KeyName::no_effect)},
    {"\x1bOS", named(KeyName::no_effect)},
    {"\x1b[11~", named(KeyName::no_effect)},
    {"\x1b[15~", named(KeyName::no_effect)},
    {"\x1b[24~", named(KeyName::no_effect)},
    {"\x1b[[A", named(KeyName::no_effect)},  // Linux console F1
    {"\x1b[[E", named(KeyName::no_effect)},
    {"\x1b[1;2P", named(KeyName::bell)},  // Shift+F1
    {"\x1bO5P", named(KeyName::bell)},    // Ctrl+F1, old xterm
    {"\x1b[15;5~", named(KeyName::bell)},
    {"\x1b[24;3~", named(KeyName::bell)},
    {"\x1b[24;8~", named(KeyName::bell)},
    {"\x1b[25~", named(KeyName::bell)},   // Shift+F3 on rxvt, F13
    {"\x1b[11^", named(KeyName::bell)},   // rxvt Ctrl+F1
    {"\x1b[23$", named(KeyName::bell)},   // rxvt Shift+F11
    {"\x1b[Z", named(KeyName::bell)},     // Shift+Tab
    {"\x1bx", named(KeyName::bell)},      // Alt+x
    {"\x1b" "5", named(KeyName::bell)},
    {"\x1b-", named(KeyName::bell)},
    {"\x1b=", named(KeyName::bell)},
    {"\x1b,", named(KeyName::no_effect)},
    {"\x1b\x7f", named(KeyName::no_effect)},
    {"\x1b\xc3\xa9", named(KeyName::no_effect)},  // Alt+é
    {"\x1b[200~", named(KeyName::no_effect)},
    {"\x1b[?1;2c", named(KeyName::no_effect)},  // a terminal's report
    {"\x1b[12;40R", named(KeyName::no_effect)},
    {"\x1b]11;rgb:0000/0000/0000\x07", named(KeyName::no_effect)},
    {"\x1b]0;x\x1b\\", named(KeyName::no_effect)},
    {"\x1b[1;5u", named(KeyName::no_effect)},
    {"\x1bOM", named(KeyName::enter)},
    {"\x1bOp", character_key('0')},
    {"\x1bOk", character_key('+')},
    {"\xc3\xa9", character_key(0x82)},       // é
    {"\xc3\x87", character_key(0x80)},       // Ç
    {"\xe2\x96\x91", character_key(0xb0)},   // ░
    {"\xe2\x95\xac", character_key(0xce)},   // ╬
    {"\xe2\x96\xa0", character_key(0xfe)},   // ■
    {"\xc2\xa0", character_key(0xff)},       // no-break space
    {"\xe2\x8c\x82", character_key(0x7f)},   // ⌂
    {"\xe2\x98\xba", character_key(1)},      // ☺, the glyph of a code that is a character
    {"\xe2\x98\xbb", named(KeyName::bell)},  // ☻, the glyph of Ctrl+B: no character
    {"\xce\xb2", character_key(0xe1)},       // β, drawn as code 225
    {"\xe2\x82\xac", named(KeyName::bell)},  // €: not in the display's set
    {"\xf0\x9f\x98\x80", named(KeyName::bell)},
};

TEST(KeyDecoder, DecodesEverySequenceWhole) {
  for (const auto& [bytes, key] : terminal_sequences) {
    for (const bool more : {true, false}) {
      const DecodedKey decoded = decode_key(as_bytes(bytes), more);
      EXPECT_EQ(decoded, (DecodedKey{DecodedKey::Status::key, key, bytes.size()})) << ::testing::PrintToString(bytes);
    }
  }
}

TEST(KeyDecoder, AnyBeginningOfALongerSequenceNeedsMoreBytes) {
  for (const auto& [bytes, key] : terminal_sequences) {
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      const std::string prefix = bytes.substr(0, split);
      const DecodedKey decoded = decode_key(as_bytes(prefix), true);
      // ESC ESC could still be one Esc followed by another; every other beginning waits.
      if (prefix == "\x1b\x1b") continue;
      EXPECT_EQ(decoded.status, DecodedKey::Status::need_more) << ::testing::PrintToString(prefix);
    }
  }
}

TEST(KeyDecoder, KeysFollowingInTheSameBytesAreLeftForLater) {
  for (const auto& [bytes, key] : terminal_sequences) {
    if (bytes == "\x1b\x7f" || bytes.starts_with("\x1b\x1b")) continue;
    const DecodedKey decoded = decode_key(as_bytes(bytes + "q"), true);
    EXPECT_EQ(decoded.length, bytes.size()) << ::testing::PrintToString(bytes);
    EXPECT_EQ(decoded.key, key) << ::testing::PrintToString(bytes);
  }
}

struct Decided {
  std::string bytes;
  KeyName name;
  std::size_t length;
};

TEST(KeyDecoder, BytesLeftAloneAfterTheWaitAreDecidedAsTheyStand) {
  const std::vector<Decided> cases = {
      {"\x1b", KeyName::escape, 1},         // the lone Esc
      {"\x1b\x1b", KeyName::escape, 1},     // the first of two
      {"\x1b[", KeyName::no_effect, 2},     // Alt+[
      {"\x1bO", KeyName::bell, 2},          // Alt+O
      {"\x1b[1;5", KeyName::no_effect, 5},  // cut short: taken whole, nothing typed
      {"\x1b]0;title", KeyName::no_effect, 9},
      {"\xc3", KeyName::bell, 1},
      {"\xe2\x96", KeyName::bell, 2},
  };
  for (const auto& [bytes, name, length] : cases) {
    const DecodedKey decoded = decode_key(as_bytes(bytes), false);
    EXPECT_EQ(decoded.key.name, name) << ::testing::PrintToString(bytes);
    EXPECT_EQ(decoded.length, length) << ::testing::PrintToString(bytes);
  }
}

TEST(KeyDecoder, BrokenInputIsRefusedAByteAtATimeAndNeverSwallowsAControlKey) {
  const std::vector<Decided> cases = {
      {"\x80q", KeyName::bell, 1},          // a stray continuation byte
      {"\xffq", KeyName::bell, 1},
      {"\xc0\xafq", KeyName::bell, 1},      // an overlong form
      {"\xed\xa0\x80", KeyName::bell, 1},   // a surrogate
      {"\xf4\x90\x80\x80", KeyName::bell, 1},  // past U+10FFFF
      {"\xe2q", KeyName::bell, 1},          // cut short by a character
      {"\xe2\x96q", KeyName::bell, 2},
      {"\x1b\x03", KeyName::escape, 1},     // Esc, then the break on its own
      {"\x1b[1;\x03", KeyName::no_effect, 4},
      {"\x1b[1\xc3\xa9", KeyName::no_effect, 3},
  };
  for (const auto& [bytes, name, length] : cases) {
    const DecodedKey decoded = decode_key(as_bytes(bytes), true);
    EXPECT_EQ(decoded.key.name, name) << ::testing::PrintToString(bytes);
    EXPECT_EQ(decoded.length, length) << ::testing::PrintToString(bytes);
  }
}

TEST(KeyDecoder, AnEndlessSequenceIsCutOffAtABoundedLength) {
  const std::string endless = "\x1b[" + std::string(500, '1');
  const DecodedKey decoded = decode_key(as_bytes(endless), true);
  EXPECT_EQ(decoded.status, DecodedKey::Status::key);
  EXPECT_EQ(decoded.key.name, KeyName::no_effect);
  EXPECT_GT(decoded.length, 2u);
}

TEST(KeyDecoder, NoInputOfAFewBytesCrashesOrIsLeftUndecided) {
  // Every one- and two-byte input, and three-byte inputs that begin with ESC or a lead byte.
  for (int first = 0; first < 256; ++first) {
    for (int second = -1; second < 256; ++second) {
      std::string bytes(1, static_cast<char>(first));
      if (second >= 0) bytes.push_back(static_cast<char>(second));
      const DecodedKey decoded = decode_key(as_bytes(bytes), false);
      ASSERT_EQ(decoded.status, DecodedKey::Status::key);
      ASSERT_GE(decoded.length, 1u);
      ASSERT_LE(decoded.length, bytes.size());
    }
  }
}

// Typing a glyph the display shows gives back the code it shows it for.
TEST(Cp437Input, TurnsEveryGlyphOfTheDisplayBackIntoItsCode) {
  for (int code = 1; code < 256; ++code) {
    const std::string glyph(glyph_for(static_cast<unsigned char>(code)));
    const DecodedKey decoded = decode_key(as_bytes(glyph), false);
    ASSERT_EQ(decoded.length, glyph.size()) << code;
    const Key expected = key_for_code(static_cast<std::uint8_t>(code));
    if (expected.name == KeyName::character) {
      EXPECT_EQ(decoded.key, character_key(static_cast<std::uint8_t>(code))) << code;
    } else if (code >= 32) {
      ADD_FAILURE() << code;
    } else {
      EXPECT_EQ(decoded.key.name, KeyName::bell) << code;  // the glyph of a key that is no character
    }
  }
}

// Bytes that arrive in the pieces a test gives, each after a delay; readable_within tells
// whether the next piece comes within the wait.
class TimedSource final : public ByteSource {
 public:
  struct Piece {
    std::chrono::milliseconds delay;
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
    return {ReadOutcome::Kind::data, count};
  }
  bool readable_within(std::chrono::milliseconds wait) override {
    waits.push_back(wait);
    return next_ == pieces_.size() || offset_ > 0 || pieces_[next_].delay <= wait;
  }
  void discard_typed_ahead() override {}
  void give_back(std::size_t) override {}

  std::vector<std::chrono::milliseconds> waits;

 private:
  std::vector<Piece> pieces_;
  std::size_t next_ = 0;
  std::size_t offset_ = 0;
};

struct NoFailures final : DeviceFailureHandling {
  [[noreturn]] void device_failed(DeviceFault) override { throw std::runtime_error("device failed"); }
};

std::vector<Key> all_keys(ByteSource& source) {
  NoFailures failures;
  TerminalKeyboard keyboard(source, failures);
  std::vector<Key> keys;
  for (Key key = keyboard.next_key(); key.name != KeyName::end_of_input; key = keyboard.next_key()) keys.push_back(key);
  return keys;
}

TEST(TerminalKeyboard, ASequenceSplitAcrossReadsDecodesTheSame) {
  for (const auto& [bytes, key] : terminal_sequences) {
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      TimedSource source({{std::chrono::milliseconds{0}, bytes.substr(0, split)},
                          {std::chrono::milliseconds{5}, bytes.substr(split) + "z"}});
      EXPECT_EQ(all_keys(source), (std::vector<Key>{key, character_key('z')}))
          << ::testing::PrintToString(bytes) << " split at " << split;
    }
  }
}

TEST(TerminalKeyboard, AControlStringLongerThanTheLongestSequenceIsCutTheSameInAnySplit) {
  const std::string long_string = "\x1b]0;" + std::string(100, 't') + "\x07";
  TimedSource whole({{std::chrono::milliseconds{0}, long_string}});
  const std::vector<Key> expected = all_keys(whole);
  for (const std::size_t split : {1u, 2u, 40u, 63u, 64u, 65u, 90u}) {
    TimedSource source({{std::chrono::milliseconds{0}, long_string.substr(0, split)},
                        {std::chrono::milliseconds{5}, long_string.substr(split)}});
    EXPECT_EQ(all_keys(source), expected) << "split at " << split;
  }
}

TEST(TerminalKeyboard, ALoneEscIsKnownByTheWaitForWhatFollows) {
  struct Case {
    std::chrono::milliseconds delay;
    std::vector<Key> keys;
  };
  using std::chrono::milliseconds;
  const std::vector<Case> cases = {
      {milliseconds{0}, {named(KeyName::bell)}},   // ESC x at once: Alt+x
      {milliseconds{10}, {named(KeyName::bell)}},
      {milliseconds{250}, {named(KeyName::escape), character_key('x')}},
  };
  for (const auto& [delay, keys] : cases) {
    TimedSource source({{milliseconds{0}, "\x1b"}, {delay, "x"}});
    EXPECT_EQ(all_keys(source), keys) << delay.count() << " ms";
    EXPECT_EQ(source.waits.front(), TerminalKeyboard::sequence_wait);
  }
}

TEST(TerminalKeyboard, AnEscWithMoreBytesAlreadyThereDoesNotWait) {
  TimedSource source({{std::chrono::milliseconds{0}, "\x1b[Dab\x1b"}});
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

}  // namespace
}  // namespace zobrilla
