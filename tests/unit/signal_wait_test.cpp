// The wait that a signal ends, in the form this build has: no signal that comes between the
// look at the handlers' flags and the wait itself is lost.
#include "platform/posix/signal_wait.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/posix/signals.hpp"
#include "platform/vt_hand_over.hpp"
#include "unit/child_process.hpp"

namespace zobrilla {
namespace {

using testing::status_of_child;

sigset_t just(int number) {
  sigset_t set;
  ::sigemptyset(&set);
  ::sigaddset(&set, number);
  return set;
}

// Each signal that the program's wait looks at, raised just after the look: the wait ends at
// once, as it would for the signal coming during it.  A wait that misses it blocks on an
// empty pipe until the alarm ends the child.
TEST(SignalWait, ASignalJustAfterTheLookEndsTheWait) {
  const struct {
    const char* name;
    int number;
  } cases[] = {{"an interrupt", SIGINT}, {"a resize", SIGWINCH}, {"a continue", SIGCONT}, {"a stop", SIGTSTP}};
  for (const auto& c : cases) {
    const int status = status_of_child([&] {
      int display[2];
      int keys[2];
      if (::pipe(display) != 0 || ::pipe(keys) != 0) return 1;
      VtHandOver hand_over;
      signals::take_in_hand();
      signals::set_display_terminal(display[1], &hand_over);
      ::alarm(5);
      const signals::SignalWait wait(just(c.number));
      std::raise(c.number);
      return wait.until_readable(keys[0]) ? 2 : 0;
    });
    const bool missed = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << c.name << ": wait status " << status << (missed ? ", the wait missed the signal" : "");
  }
}

// A signal caught before the look is the look's to see: it leaves nothing behind that ends a
// later wait for input that can be read.
TEST(SignalWait, ASignalBeforeTheLookLeavesTheWaitForInput) {
  const int status = status_of_child([] {
    int keys[2];
    if (::pipe(keys) != 0) return 1;
    signals::take_in_hand();
    std::raise(SIGINT);
    if (!signals::take_pending_break()) return 2;
    if (::write(keys[1], "k", 1) != 1) return 3;
    ::alarm(5);
    const signals::SignalWait wait(just(SIGINT));
    return wait.until_readable(keys[0]) ? 0 : 4;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

}  // namespace
}  // namespace zobrilla
