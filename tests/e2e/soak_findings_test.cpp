// Faults the soak found, each kept from coming back where it lived: in the program as the
// user sees it, and in the end-to-end harness.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "e2e/harness/launched_program.hpp"
#include "e2e/harness/process_state.hpp"

namespace zobrilla::e2e {
namespace {

// The idle detector reads /proc files of the program while it may be ending: when it ends
// between the open and the read, the read fails (ESRCH), and a stream that throws on that
// took the whole test down.  A directory fails the same way after its open (EISDIR).
TEST(ProcFilesOfAnEndingProgram, AReadThatFailsAfterTheOpenGivesWhatCouldBeRead) {
  EXPECT_EQ(proc::whole_file("/proc/self"), "");
  EXPECT_EQ(proc::whole_file("/proc/self/no-such-file"), "");
  EXPECT_NE(proc::whole_file("/proc/self/stat").find(std::to_string(::getpid())), std::string::npos);
}

// With the keys from a pipe the display is the terminal all the same: a window resized
// while the program waits for the pipe is followed at once, not only at the next key.
TEST(ResizedWhileTheKeysComeFromAPipe, TheDisplayIsFollowedBeforeTheNextKey) {
  LaunchedProgram program({.input = Stream::pipe, .keep_input_open = true});
  ASSERT_TRUE(program.wait_for_text("Type `go' to begin the generator.")) << program.describe();
  program.feed("go\x14");  // Ctrl+T: the function-key line
  ASSERT_TRUE(program.wait_until_idle()) << program.describe();
  program.resize({.lines = 10, .columns = 40});
  // The emulator loses the lines above when it shrinks; the repaint brings back the cursor's
  // line and those above it, and the function-key line for the new width.
  const auto repainted = [&screen = program.screen()] {
    return screen.trimmed_line(1) == "Welcome to the Zobrilla." && screen.trimmed_line(4) == "? go" &&
           screen.trimmed_line(10) == "1       2       3       4       5";
  };
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!repainted() && std::chrono::steady_clock::now() < deadline) program.wait_until_idle(100ms);
  EXPECT_TRUE(repainted()) << program.describe();
  program.feed("\r");
  program.close_input_pipe();
  EXPECT_EQ(program.wait_for_exit(), 0) << program.describe();
}

}  // namespace
}  // namespace zobrilla::e2e
