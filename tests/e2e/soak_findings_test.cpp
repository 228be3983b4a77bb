// Faults the soak found in the end-to-end harness, each kept from coming back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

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

}  // namespace
}  // namespace zobrilla::e2e
