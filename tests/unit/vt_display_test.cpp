#include "platform/vt_display.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/glyphs.hpp"
#include "support/fake_display.hpp"
#include "support/fake_streams.hpp"

namespace zobrilla {
namespace {

using testing::ByteBufferSink;
using testing::FakeDisplay;

constexpr std::string_view set_up_80x25 = "\x1b[1;24r\x1b[0;37;40m";

struct Terminal {
  explicit Terminal(DisplaySize size = {}, bool line_feed_returns = false)
      : display(channel, size, line_feed_returns) {}

  // The bytes written since the last call.
  std::string take() {
    channel.flush();
    std::string bytes = sink.bytes().substr(taken);
    taken = sink.bytes().size();
    return bytes;
  }

  ByteBufferSink sink;
  OutputChannel channel{sink};
  VtDisplay display;
  std::size_t taken = 0;
};

TEST(VtDisplay, WritesNothingUntilItIsUsedAndGivesNothingBackThen) {
  Terminal t;
  t.display.flush();
  t.display.give_back(5, 7);
  EXPECT_EQ(t.take(), "");
}

TEST(VtDisplay, SetsUpTheTextAreaAndColoursOnceAtFirstUse) {
  Terminal t;
  t.display.blank_all();
  t.display.blank_all();
  EXPECT_EQ(t.take(), std::string(set_up_80x25) + "\x1b[2J\x1b[2J");
}

// From a known place, the shortest way to another; absolute when nothing shorter is safe.
TEST(VtDisplay, MovesTheShortestSafeWay) {
  const struct {
    int from_line, from_column, to_line, to_column;
    std::string bytes;
  } cases[] = {
      {3, 10, 3, 10, ""},
      {3, 10, 3, 1, "\r"},
      {3, 10, 3, 9, "\b"},
      {3, 10, 3, 11, "\x1b[C"},
      {3, 10, 3, 30, "\x1b[20C"},
      {3, 10, 3, 5, "\x1b[5D"},
      {3, 10, 4, 1, "\r\n"},
      {3, 10, 4, 10, "\x1b[B"},
      {3, 10, 4, 2, "\r\n\x1b[C"},
      {3, 10, 4, 3, "\x1b[4;3H"},  // as short as the relative move, and surer
      {3, 10, 2, 10, "\x1b[A"},
      {3, 10, 20, 10, "\x1b[17B"},
      {3, 10, 20, 1, "\x1b[20H"},
      {3, 10, 1, 1, "\x1b[H"},
      {23, 5, 24, 1, "\r\n"},
      // Relative moves stop at the margins: to and from the bottom line only absolute ones.
      {24, 5, 25, 1, "\x1b[25H"},
      {25, 1, 24, 1, "\x1b[24H"},
      {25, 1, 25, 9, "\x1b[8C"},
  };
  for (const auto& c : cases) {
    Terminal t;
    t.display.place_cursor(c.from_line, c.from_column);
    t.take();
    t.display.place_cursor(c.to_line, c.to_column);
    EXPECT_EQ(t.take(), c.bytes) << c.from_line << "," << c.from_column << " -> " << c.to_line << "," << c.to_column;
  }
}

TEST(VtDisplay, MovesAbsolutelyAfterItsOwnSetUp) {
  Terminal t;
  t.display.put_characters(1, 1, "a");
  EXPECT_EQ(t.take(), std::string(set_up_80x25) + "\x1b[Ha");  // the region's home is not relied on
}

// After the last column the terminal holds a wrap that emulators treat differently: the
// cursor leaves it by a carriage return, which ends it in all of them, or absolutely; never
// by a line feed that would scroll, nor a relative move that the wrap would shift.  The last
// cell of the bottom line is written without autowrap, and is left the same way.
TEST(VtDisplay, LeavesAPendingWrapByACarriageReturnOrAbsolutely) {
  const struct {
    const char* name;
    bool line_feed_returns;
    int line, column;  // where characters are written up to the last column
    int to_line, to_column;
    std::string bytes;  // of the move
  } cases[] = {
      {"to the next line", false, 5, 71, 6, 1, "\r\n"},
      {"to the next line, the terminal adding the return", true, 5, 71, 6, 1, "\n"},
      {"into the next line", false, 5, 71, 6, 2, "\r\n\x1b[C"},
      {"back to the last column itself", false, 7, 78, 7, 80, "\r\x1b[79C"},
      {"to the start of the same line", true, 7, 78, 7, 1, "\r"},
      {"a line up: as short as the relative move, and surer", false, 7, 78, 6, 1, "\x1b[6H"},
      {"from the last text line to the bottom line", true, 24, 78, 25, 1, "\x1b[25H"},
      {"from the bottom right cell", false, 25, 78, 25, 1, "\r"},
  };
  for (const auto& c : cases) {
    Terminal t({}, c.line_feed_returns);
    t.display.place_cursor(c.line, c.column);
    t.take();
    t.display.put_characters(c.line, c.column, std::string(static_cast<std::size_t>(81 - c.column), 'x'));
    const std::string written = t.take();
    t.display.place_cursor(c.to_line, c.to_column);
    EXPECT_EQ(t.take(), c.bytes) << c.name;
    if (c.line == 25) {
      EXPECT_EQ(written, "xx\x1b[?7lx\x1b[?7h") << c.name;
    }
  }
}

// Characters for the start of the next line after a full one go on by the terminal's own
// wrap, inside the text area: never onto the bottom line, and never where the wrap scrolls.
TEST(VtDisplay, WritesOnFromAFullLineByTheTerminalsWrap) {
  const struct {
    int line;
    std::string bytes;  // of the characters at the start of the next line
  } cases[] = {{5, "y"}, {23, "y"}, {24, "\x1b[25Hy"}};
  for (const auto& c : cases) {
    Terminal t;
    t.display.put_characters(c.line, 71, std::string(10, 'x'));
    t.take();
    t.display.put_characters(c.line + 1, 1, "y");
    EXPECT_EQ(t.take(), c.bytes) << c.line;
  }
}

// Where the display shows what the cursor passes over, a move to the right writes it again
// when that is shorter: a character is one byte where the move is three.
TEST(VtDisplay, MovesRightByWritingAgainWhatTheDisplayShows) {
  class Shown final : public ShownCodes {
   public:
    std::string_view codes(int, int first_column, int count) const override {
      return std::string_view(line).substr(static_cast<std::size_t>(first_column - 1), static_cast<std::size_t>(count));
    }
    std::string line = "ab\x01" + std::string(77, 'c');
  };
  const struct {
    int from_column, to_column;
    std::string bytes;
  } cases[] = {
      {1, 2, "a"},
      {1, 3, "ab"},
      {2, 4, "\x1b[2C"},  // the glyph of code 1 takes three bytes: dearer than the move
      {4, 6, "cc"},
      {4, 8, "\x1b[4C"},  // four characters are as long as the move, which is surer
      {4, 3, "\b"},
  };
  for (const auto& c : cases) {
    Shown shown;
    Terminal t;
    t.display.look_up_shown_codes_in(&shown);
    t.display.place_cursor(3, c.from_column);
    t.take();
    t.display.place_cursor(3, c.to_column);
    EXPECT_EQ(t.take(), c.bytes) << c.from_column << " -> " << c.to_column;
  }
}

// An erase to the end of the line, or blanks written over the cells: no VT100 erases fewer.
TEST(VtDisplay, BlanksWithEraseSequencesInTheCurrentColours) {
  Terminal t;
  t.display.place_cursor(25, 1);
  t.take();
  t.display.blank_columns(25, 1, 80);
  t.display.blank_columns(25, 1, 500);
  t.display.blank_columns(25, 1, 5);
  t.display.blank_columns(25, 1, 1);
  t.display.blank_columns(25, 81, 1);
  t.display.blank_columns(26, 1, 1);
  EXPECT_EQ(t.take(), "\x1b[K\x1b[K     \r ");
}

TEST(VtDisplay, ScrollsWithALineFeedOnTheLastTextLine) {
  Terminal t;
  t.display.place_cursor(24, 7);
  t.take();
  t.display.scroll_text_area_up();
  t.display.scroll_text_area_up();
  EXPECT_EQ(t.take(), "\r\n\n");
  t.display.put_characters(24, 71, std::string(10, 'x'));  // a wrap pending in the last column
  t.take();
  t.display.scroll_text_area_up();
  EXPECT_EQ(t.take(), "\r\n");
}

// A reverse index on the first line scrolls the region back down; a text area of one line,
// which has no region, is blanked.
TEST(VtDisplay, ScrollsBackDownWithAReverseIndexOnTheFirstLine) {
  Terminal t;
  t.display.place_cursor(1, 1);
  t.take();
  t.display.scroll_text_area_down();
  EXPECT_EQ(t.take(), "\x1bM");
  Terminal tiny({10, 2});
  tiny.display.place_cursor(1, 4);
  tiny.take();
  tiny.display.scroll_text_area_down();
  EXPECT_EQ(tiny.take(), "\r\x1b[K");
}

TEST(VtDisplay, ALineFeedAloneStartsTheNextLineWhereTheTerminalAddsTheReturn) {
  Terminal t({}, true);
  t.display.place_cursor(3, 10);
  t.take();
  t.display.place_cursor(4, 1);
  t.display.place_cursor(24, 9);
  t.display.scroll_text_area_up();
  t.display.scroll_text_area_up();
  EXPECT_EQ(t.take(), "\n\x1b[24;9H\n\n");
}

TEST(VtDisplay, CursorSequencesOnlyWhereTheTerminalLacksThem) {
  Terminal t;
  t.display.hide_cursor();
  t.display.hide_cursor();
  EXPECT_EQ(t.take(), std::string(set_up_80x25) + "\x1b[?25l");
  t.display.show_cursor(CursorShape::underline);
  t.display.show_cursor(CursorShape::underline);
  t.display.show_cursor(CursorShape::lower_half_block);
  t.display.hide_cursor();
  t.display.show_cursor(CursorShape::lower_half_block);
  EXPECT_EQ(t.take(), "\x1b[4 q\x1b[?25h\x1b[2 q\x1b[?25l\x1b[?25h");
}

TEST(VtDisplay, GivesBackRegionColoursShapeAndCursorWhereOutputLeftIt) {
  const struct {
    bool shape_set;
    int line, column;
    std::string bytes;
  } cases[] = {
      {false, 7, 3, "\x1b[r\x1b[0m\x1b[7;3H\x1b[?25h"},
      {true, 7, 3, "\x1b[r\x1b[0m\x1b[0 q\x1b[7;3H"},
      // A full line: the next character would have gone to the start of the next line.
      {false, 24, 81, "\x1b[r\x1b[0m\x1b[25H\x1b[?25h"},
  };
  for (const auto& c : cases) {
    Terminal t;
    t.display.hide_cursor();
    if (c.shape_set) t.display.show_cursor(CursorShape::underline);
    t.take();
    t.display.give_back(c.line, c.column);
    EXPECT_EQ(t.take(), c.bytes);
    t.display.give_back(c.line, c.column);
    EXPECT_EQ(t.take(), "");  // once only
  }
}

// What a signal handler writes for a stop or a death, step by step with what the display
// holds of the terminal.  For going on after a stop it writes nothing: the program paints
// the whole display again, its set-up and cursor included.
TEST(VtDisplay, HandOverBytesFollowWhatTheDisplayHolds) {
  constexpr std::string_view plain_give_back = "\x1b" "7\x1b[r\x1b" "8\x1b[0m\x1b[?25h";
  constexpr std::string_view give_back_with_shape = "\x1b" "7\x1b[r\x1b" "8\x1b[0m\x1b[0 q\x1b[?25h";
  const struct {
    const char* step;
    void (*act)(VtDisplay&);
    std::string_view given_back;
  } steps[] = {
      {"before its first use", [](VtDisplay&) {}, ""},
      {"set up", [](VtDisplay& display) { display.blank_all(); }, plain_give_back},
      {"cursor hidden", [](VtDisplay& display) { display.hide_cursor(); }, plain_give_back},
      {"underline shown", [](VtDisplay& display) { display.show_cursor(CursorShape::underline); }, give_back_with_shape},
      {"half block hidden",
       [](VtDisplay& display) {
         display.show_cursor(CursorShape::lower_half_block);
         display.hide_cursor();
       },
       give_back_with_shape},
      {"started afresh", [](VtDisplay& display) { display.start_afresh({40, 10}); }, ""},
      {"set up again", [](VtDisplay& display) { display.put_characters(1, 1, "a"); }, plain_give_back},
      {"given back", [](VtDisplay& display) { display.give_back(3, 4); }, ""},
  };
  Terminal t;
  for (const auto& step : steps) {
    step.act(t.display);
    EXPECT_EQ(t.display.hand_over().given_back(), step.given_back) << step.step;
  }
}

// After a resize or a stop the terminal's state is unknown: everything the display relies
// on is written again, for the new size, from its next use on.
TEST(VtDisplay, StartsAfreshAtTheNewSize) {
  Terminal t;
  t.display.show_cursor(CursorShape::lower_half_block);
  t.display.put_characters(3, 1, "ab");
  t.take();
  t.display.start_afresh({40, 10});
  EXPECT_EQ(t.take(), "") << "nothing until the next use";
  t.display.put_characters(3, 3, "c");
  t.display.show_cursor(CursorShape::lower_half_block);
  EXPECT_EQ(t.take(), "\x1b[1;9r\x1b[0;37;40m\x1b[3;3Hc\x1b[2 q\x1b[?25h");
  t.display.put_characters(10, 40, "z");  // the new bottom right cell
  EXPECT_EQ(t.take(), "\x1b[10;40H\x1b[?7lz\x1b[?7h");
}

// Terminals refuse a scrolling region of one line: a display of two lines has none, and its
// one text line is blanked where it would scroll.
TEST(VtDisplay, ATextAreaOfOneLineScrollsByBeingBlanked) {
  Terminal t({20, 2});
  t.display.put_characters(1, 1, "text");
  t.display.put_characters(2, 1, "1");
  t.display.scroll_text_area_up();
  EXPECT_EQ(t.take(), "\x1b[r\x1b[0;37;40m\x1b[Htext\x1b[2H1\x1b[H\x1b[K");
}

// Every code reaches the terminal as one printable glyph, never as a control code.
TEST(VtDisplay, EveryCodeIsOneGlyphAndNoControlCode) {
  for (int code = 0; code < 256; ++code) {
    Terminal t;
    t.display.place_cursor(1, 1);
    t.take();
    const char byte = static_cast<char>(code);
    t.display.put_characters(1, 1, std::string_view(&byte, 1));
    const std::string bytes = t.take();
    EXPECT_EQ(bytes, glyph_for(static_cast<unsigned char>(code))) << code;
    // One code point of UTF-8, none of C0, DEL or C1.
    const auto lead = static_cast<unsigned char>(bytes.at(0));
    EXPECT_TRUE(lead >= 0x20 && lead != 0x7f) << code;
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    EXPECT_EQ(bytes.size(), length) << code;
    if (lead == 0xc2) {
      EXPECT_GE(static_cast<unsigned char>(bytes.at(1)), 0xa0) << code;
    }
  }
  EXPECT_EQ(glyph_for(1), "☺");
  EXPECT_EQ(glyph_for(0x7f), "⌂");
  EXPECT_EQ(glyph_for(0xb0), "░");
  EXPECT_EQ(glyph_for(0xff), "\u00a0");
}

// A terminal of the xterm kind, for the subset of sequences the display writes: the cursor
// with its pending wrap, the scrolling region, the erase sequences and autowrap.  Each cell
// holds one glyph as UTF-8.
class TerminalModel {
 public:
  TerminalModel(DisplaySize size, bool line_feed_returns)
      : size_(size), cells_(size.height, row(' ')), bottom_(size.height), line_feed_returns_(line_feed_returns) {}

  void feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b) {
        i = control_sequence(bytes, i);
      } else if (byte == '\r') {
        column_ = 1, pending_ = false, ++i;
      } else if (byte == '\n') {
        if (line_feed_returns_) column_ = 1;
        line_feed(), ++i;
      } else if (byte == '\b') {
        column_ = std::max(1, column_ - 1), pending_ = false, ++i;
      } else {
        ASSERT_GE(byte, 0x20) << "a control code reached the terminal";
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
        print(std::string(bytes.substr(i, length)));
        i += length;
      }
    }
  }
  std::string glyphs(int line) const {
    std::string text;
    for (const auto& cell : cells_.at(static_cast<std::size_t>(line - 1))) text += cell;
    return text;
  }
  int line() const { return line_; }
  int column() const { return column_; }

 private:
  std::vector<std::string> row(char fill) const { return std::vector<std::string>(size_.width, std::string(1, fill)); }

  void print(const std::string& glyph) {
    if (pending_) column_ = 1, line_feed();
    cells_[line_ - 1][column_ - 1] = glyph;
    if (column_ < size_.width) {
      ++column_;
    } else {
      pending_ = autowrap_;
    }
  }
  void line_feed() {
    pending_ = false;
    if (line_ == bottom_) {
      cells_.erase(cells_.begin() + (top_ - 1));
      cells_.insert(cells_.begin() + (bottom_ - 1), row(' '));
    } else if (line_ < size_.height) {
      ++line_;
    }
  }
  std::size_t control_sequence(std::string_view bytes, std::size_t i) {
    EXPECT_EQ(bytes.at(i + 1), '[');
    std::size_t end = i + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
    const std::string parameters(bytes.substr(i + 2, end - i - 2));
    const char final_byte = bytes.at(end);
    std::vector<int> numbers{0};
    for (const char c : parameters) {
      if (c == ';') numbers.push_back(0);
      if (c >= '0' && c <= '9') numbers.back() = numbers.back() * 10 + (c - '0');
    }
    const int n = std::max(numbers[0], 1);
    const bool was_pending = std::exchange(pending_, false);
    switch (final_byte) {
      case 'H': line_ = n, column_ = std::max(numbers.size() > 1 ? numbers[1] : 1, 1); break;
      case 'A': line_ = std::max(line_ - n, line_ >= top_ ? top_ : 1); break;
      case 'B': line_ = std::min(line_ + n, line_ <= bottom_ ? bottom_ : size_.height); break;
      case 'C': column_ = std::min(column_ + n, size_.width); break;
      case 'D': column_ = std::max(column_ - n, 1); break;
      case 'r':
        top_ = parameters.empty() ? 1 : numbers[0];
        bottom_ = parameters.empty() ? size_.height : numbers[1];
        line_ = column_ = 1;
        break;
      case 'J': cells_.assign(size_.height, row(' ')), pending_ = was_pending; break;
      case 'K': blank(column_, size_.width); break;
      case 'X': blank(column_, column_ + n - 1); break;
      case 'h': case 'l':
        if (parameters == "?7") autowrap_ = final_byte == 'h';
        pending_ = was_pending;
        break;
      default: pending_ = was_pending; break;  // colours, cursor shape and visibility
    }
    return end + 1;
  }
  void blank(int first, int last) {
    for (int column = first; column <= std::min(last, size_.width); ++column) cells_[line_ - 1][column - 1] = " ";
  }

  DisplaySize size_;
  std::vector<std::vector<std::string>> cells_;
  int line_ = 1, column_ = 1, top_ = 1;
  int bottom_;
  bool line_feed_returns_;
  bool pending_ = false, autowrap_ = true;
};

// Random work on the display leaves the same screen and cursor as the in-memory grid.
TEST(VtDisplay, RandomWorkShowsWhatTheGridHolds) {
  for (const auto& [size, line_feed_returns] : {std::pair{DisplaySize{80, 25}, false}, std::pair{DisplaySize{80, 25}, true},
                                                std::pair{DisplaySize{40, 25}, false}, std::pair{DisplaySize{9, 4}, true},
                                                std::pair{DisplaySize{9, 2}, false}}) {
    Terminal t(size, line_feed_returns);
    FakeDisplay grid(size);
    TerminalModel terminal(size, line_feed_returns);
    std::mt19937 random(size.width);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int step = 0; step < 3000; ++step) {
      const int line = pick(1, size.height);
      const int column = pick(1, size.width);
      switch (pick(0, 5)) {
        case 0: case 1: {
          std::string codes;
          for (int i = pick(1, size.width - column + 1); i > 0; --i) codes.push_back(static_cast<char>(pick(0, 255)));
          t.display.put_characters(line, column, codes);
          grid.put_characters(line, column, codes);
          break;
        }
        case 2:
          t.display.place_cursor(line, column);
          terminal.feed(t.take());
          ASSERT_EQ(terminal.line(), line) << "after step " << step;
          ASSERT_EQ(terminal.column(), column) << "after step " << step;
          break;
        case 3: {
          const int count = pick(1, size.width);
          t.display.blank_columns(line, column, count), grid.blank_columns(line, column, count);
          break;
        }
        case 4: t.display.scroll_text_area_up(), grid.scroll_text_area_up(); break;
        default: if (pick(0, 20) == 0) t.display.blank_all(), grid.blank_all(); break;
      }
      terminal.feed(t.take());
      for (int l = 1; l <= size.height; ++l) {
        std::string expected;
        for (const char code : grid.raw_line(l)) expected += glyph_for(static_cast<unsigned char>(code));
        ASSERT_EQ(terminal.glyphs(l), expected) << "line " << l << " after step " << step;
      }
    }
    t.display.place_cursor(2, 3);
    terminal.feed(t.take());
    EXPECT_EQ(terminal.line(), 2);
    EXPECT_EQ(terminal.column(), 3);
  }
}

}  // namespace
}  // namespace zobrilla
