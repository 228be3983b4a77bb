/*
 * Checks that libvterm links and creates a terminal.
 */
#include <gtest/gtest.h>
#include <vterm.h>

TEST(EndToEnd, TerminalEmulatorIsAvailable) {
  VTerm* vt = vterm_new(25, 80);
  // A null ends the test before vterm_free.
  ASSERT_NE(vt, nullptr);
  vterm_free(vt);
}
