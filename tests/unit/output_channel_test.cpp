#include "platform/output_channel.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_streams.hpp"

namespace zobrilla {
namespace {

TEST(OutputChannel, PiecesAcrossMoreThanOneBufferGoOutWholeAndInOrder) {
  testing::ByteBufferSink sink;
  OutputChannel channel(sink);
  std::string expected;
  for (int piece = 0; piece < 20000; ++piece) {
    const std::string text(static_cast<std::size_t>(piece % 23), static_cast<char>('a' + piece % 26));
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
