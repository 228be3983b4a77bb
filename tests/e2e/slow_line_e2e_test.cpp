#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/harness/launched_program.hpp"

namespace zobrilla::e2e {
namespace {

constexpr int prompt_line = 4;  // "? " of the go prompt

// A slow serial-like line: the keyboard's bytes reach the program one at a time, 80 ms apart.
void type_a_byte_at_a_time(LaunchedProgram& program, const std::string& keys) {
  for (const char byte : keys) {
    std::this_thread::sleep_for(80ms);
    program.type(std::string(1, byte));
  }
}

std::string times(int count, const std::string& keys) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += keys;
  return repeated;
}

// The first arrow the line splits may be Esc and two characters; Ctrl+U erases what that
// left.  Every arrow after it is an arrow.
TEST(SlowSerialLine, TenLeftArrowsAfterTheFirstSplitOneAreTenLefts) {
  LaunchedProgram program;
  ASSERT_TRUE(program.wait_for_text("Type `go' to begin the generator.")) << program.describe();
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  type_a_byte_at_a_time(program, "\x1b[D\x1b[D\x15");
  program.type("0123456789");
  ASSERT_TRUE(program.wait_for_text("? 0123456789")) << program.describe();
  type_a_byte_at_a_time(program, times(10, "\x1b[D"));
  program.type("X");
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  EXPECT_EQ(program.screen().trimmed_line(prompt_line), "? X123456789") << program.describe();
}

}  // namespace
}  // namespace zobrilla::e2e
