/*
 * Checks the byte copy and the buffered channel against a string built by plain appending. The
 * channel gathers pieces and passes them on to a sink in memory, so after the final flush the sink
 * must hold the same bytes in the same order.
 */
#include "platform/output_channel.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_streams.hpp"

namespace zobrilla {
namespace {

TEST(CopyBytes, CopiesEveryLengthExactlyAndNothingBesides) {
  const std::string source = "0123456789abcdefghijklmnopqrstuvwxyzABCDE";
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string target(48, '.');
    // The dots catch a byte written outside the target: at length 40, four before it and four
    // after it remain of the 48.
    copy_bytes(target.data() + 4, std::string_view(source).substr(0, length));
    EXPECT_EQ(target, std::string(4, '.') + source.substr(0, length) + std::string(44 - length, '.')) << length;
  }
}

TEST(OutputChannel, PiecesAcrossMoreThanOneBufferGoOutWholeAndInOrder) {
  testing::ByteBufferSink sink;
  OutputChannel channel(sink);
  std::string expected;
  for (int piece = 0; piece < 20000; ++piece) {
    // Lengths run from 0 to 22, so empty pieces are put in too.
    const std::string text(static_cast<std::size_t>(piece % 23), static_cast<char>('a' + piece % 26));
    if (piece % 5 == 0) {
      channel.put(text, "\r\n", text);  // the pieces of one line, with one look at the room
      expected += text + "\r\n" + text;
      continue;
    }
    channel.put(text);
    expected += text;
    if (piece % 3 == 0) {
      channel.put('\n');
      expected += '\n';
    }
  }
  const std::string large(expected.size(), 'L');  // more than the buffer holds: handed over as it is
  channel.put(large);
  channel.put('.');
  channel.flush();
  EXPECT_EQ(sink.bytes(), expected + large + ".");
  EXPECT_GT(sink.write_count, 3);
}

}  // namespace
}  // namespace zobrilla
