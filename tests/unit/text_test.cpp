#include "console/text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zobrilla {
namespace {

// Every length up to five words, the byte at every place or nowhere, among bytes that differ
// from it by one bit or one step, which a look at whole words must not take for it.
TEST(HoldsByte, FindsTheByteAtEveryPlaceOfEveryLengthAndNothingElse) {
  for (const char byte : {',', '\0', '\x7f', '\x80', '\xff'}) {
    const char neighbours[] = {static_cast<char>(byte ^ 0x80), static_cast<char>(byte ^ 0x01),
                               static_cast<char>(byte + 1), static_cast<char>(byte - 1)};
    for (std::size_t length = 0; length <= 20; ++length) {
      std::string text(length, ' ');
      for (std::size_t at = 0; at < length; ++at) text[at] = neighbours[at % 4];
      EXPECT_FALSE(holds_byte(text, byte)) << int(byte) << " in none of " << length;
      for (std::size_t at = 0; at < length; ++at) {
        std::string with = text;
        with[at] = byte;
        EXPECT_TRUE(holds_byte(with, byte)) << int(byte) << " at " << at << " of " << length;
      }
    }
  }
}

}  // namespace
}  // namespace zobrilla
